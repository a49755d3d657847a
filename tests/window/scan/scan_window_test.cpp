// The band scan over the simulated chip: what it finds, that the chip ends where it was, that the
// port has no other user meanwhile, its refusals, a port that fails in the middle, and its exports.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <QWindow>
#include <atomic>
#include <cmath>
#include <functional>
#include <future>
#include <limits>
#include <memory>

#include "window/lc72131_page.h"
#include "window/scan/export_file.h"
#include "window/scan/scan_chart.h"
#include "window/scan/scan_window.h"
#include "window/window_rig.h"
#include "service/signals.h"
#include "lc72131/simulated_chip.h"
#include "ports/connection.h"
#include "scan/csv.h"
#include "support/failing_port.h"
#include "support/timers_due.h"
#include "support/window_test.h"
#include "tuning/number_text.h"
#include "ui_scan_window.h"

namespace {

QString Temp(const char* name) { return QString::fromStdString(::testing::TempDir()) + QLatin1String(name); }

// Typed with the separator the fields take.
QString Typed(const char* text) { return QString::fromUtf8(text).replace('.', QChar(DecimalSeparator())); }

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each tick a whole number of a step of 1, 2 or 5 times a power of ten.
bool Round(const scan::Ticks& ticks) {
    const double mantissa = ticks.step / std::pow(10.0, std::floor(std::log10(ticks.step) + 1e-9));
    bool round = std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 || std::fabs(mantissa - 5) < 1e-9;
    for (int i = 0; i < ticks.count; ++i) {
        const double steps = ticks.At(i) / ticks.step;
        round = round && std::fabs(steps - std::round(steps)) < 1e-6;
    }
    return round;
}

// Stations at 88.1 and 89.3 MHz heard with a 10.7 MHz IF: the VCO finds them at 98.8 and 100.0 MHz;
// the PLL locks from 98 MHz up.
lc72131::SimulatedBand Band() {
    std::string error;
    return *lc72131::SimulatedBand::Parse("vco=98-125,stations=88.1/89.3@0.6", error);
}

class ScanTest : public WindowTest {
protected:
    void SetUp() override {
        chip.SetBand(Band());
        Build(chip);
    }

    void Build(PortIo& port) {
        BuildWindow(port);
        form->SetBusTiming(BusTiming{BusDelayCount, 1});
        form->Send_BitBtnClick();  // the chip holds the page's frames before any scan
        form->OpenScanWindow();
        scan = form->Scan();
        Ui::ScanWindow& s = scan->ui();
        s.From_Edit->setText(QStringLiteral("97"));
        s.To_Edit->setText(QStringLiteral("101"));
        s.Step_Edit->setText(QStringLiteral("100"));
        s.Settle_SpinBox->setValue(0);
        s.Gate_ComboBox->setCurrentIndex(0);  // 4 ms
        s.Window_Edit->setText(QStringLiteral("20"));
    }

    void TearDown() override {
        scan = nullptr;
        WindowTest::TearDown();
    }

    bool WaitForEnd() {
        return QTest::qWaitFor([this] { return scan->Run() != nullptr && !Running(); }, 30000);
    }
    bool Running() const {
        const ScanRun::State state = scan->Run()->GetState();
        return state == ScanRun::State::Running || state == ScanRun::State::Paused;
    }

    lc72131::SimulatedChip chip;
    ScanWindow* scan = nullptr;
};

TEST_F(ScanTest, FindsExactlyTheStationsAndTheLockRangeOfTheSimulatedChip) {
    const uint32_t in1 = chip.In1();
    const uint32_t in2 = chip.In2();
    scan->StartClicked();
    EXPECT_TRUE(form->PortLentToScan());
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(scan->Run()->GetState(), ScanRun::State::Finished);
    EXPECT_EQ(scan->Run()->Points().size(), 41u);

    const scan::Findings& found = scan->Found();
    ASSERT_EQ(found.stations.size(), 2u);
    EXPECT_EQ(found.stations[0].fieldKHz, 98800);
    EXPECT_EQ(found.stations[1].fieldKHz, 100000);
    EXPECT_LT(std::fabs(found.stations[0].deviationKHz), 1.0);
    ASSERT_EQ(found.lockRanges.size(), 1u);
    EXPECT_EQ(found.lockRanges[0].low, 98000);
    EXPECT_EQ(found.lockRanges[0].high, 101000);
    EXPECT_EQ(scan->ui().Stations_Table->rowCount(), 2);

    // Over: the port is the window's again, and the chip is where it was.
    EXPECT_FALSE(form->PortLentToScan());
    EXPECT_EQ(chip.In1(), in1);
    EXPECT_EQ(chip.In2(), in2);
    EXPECT_EQ(f().Divider_Edit->text(), QStringLiteral("1000"));
    EXPECT_TRUE(chip.ProtocolErrors().empty());
    EXPECT_TRUE(messages.empty());
}

// However the scan ends, the chip gets back the very frames it had, and the page (its model, so its
// settings and what remote programs read) never moved, whatever the page had done with the chip.
TEST_F(ScanTest, HoweverItEndsTheChipGetsBackItsFramesAndThePageNeverMoved) {
    enum class Before { Sent, ChangedNotSent, CounterStarted };
    enum class End { Cancel, Close, Finish };
    for (Before before : {Before::Sent, Before::ChangedNotSent, Before::CounterStarted}) {
        for (End end : {End::Cancel, End::Close, End::Finish}) {
            SCOPED_TRACE(testing::Message() << "before " << static_cast<int>(before) << ", end " << static_cast<int>(end));
            Build(chip);
            Lc72131Page& page = form->Lc72131();
            if (before == Before::ChangedNotSent) {
                ASSERT_TRUE(page.Driver().Tuning().EnterDivider(4100).Accepted());
                page.ShowTuning();
            } else if (before == Before::CounterStarted) {
                f().ActivateIFC_CheckBox->setChecked(true);
                form->Timer1Timer();  // resets and starts a count: the chip holds IN1 with CTE = 1
                ASSERT_NE(chip.In1(), page.Model().In1(0));
            }
            const uint32_t in1 = chip.In1();
            const uint32_t in2 = chip.In2();
            const settings::KeyValues saved = page.Driver().SaveSettings();

            scan->StartClicked();
            ASSERT_TRUE(QTest::qWaitFor([this] { return scan->Run()->Points().size() >= 5; }, 20000));
            ASSERT_NE(chip.In1(), in1);  // the scan has moved the chip
            EXPECT_EQ(page.Driver().SaveSettings(), saved);
            switch (end) {
                case End::Cancel: scan->CancelClicked(); break;
                case End::Close: scan->close(); break;
                case End::Finish: ASSERT_TRUE(WaitForEnd()); break;
            }
            EXPECT_EQ(scan->Run()->GetState(), end == End::Finish ? ScanRun::State::Finished : ScanRun::State::Cancelled);
            EXPECT_EQ(chip.In1(), in1);
            EXPECT_EQ(chip.In2(), in2);
            EXPECT_EQ(page.Driver().SaveSettings(), saved);
            EXPECT_FALSE(form->PortLentToScan());
        }
    }
}

// With unlock detection off the chip would report lock everywhere: the scan has it detect.
TEST_F(ScanTest, FindsTheLockRangeWithUnlockDetectionOff) {
    f().UL_RadioGroup->setItemIndex(0);  // OFF
    scan->StartClicked();
    ASSERT_TRUE(WaitForEnd());
    ASSERT_EQ(scan->Found().lockRanges.size(), 1u);
    EXPECT_EQ(scan->Found().lockRanges[0].low, 98000);
    EXPECT_EQ(form->Lc72131().Model().unlockWidth, lc72131::UnlockWidth::Off);
}

// While the scan has the port, neither the 100 ms cycle nor a remote program sends anything.
TEST_F(ScanTest, TheScanIsThePortsOnlyUser) {
    f().AutoSend_CheckBox->setChecked(true);
    scan->StartClicked();
    scan->PauseClicked();
    ASSERT_EQ(scan->Run()->GetState(), ScanRun::State::Paused);
    const int frames = chip.FramesReceived();
    form->Timer1Timer();
    EXPECT_EQ(chip.FramesReceived(), frames);
    EXPECT_FALSE(f().LC72131_TabSheet->isEnabled());

    WindowRig rig(*form);
    EXPECT_FALSE(rig.Rig().SetFrequencyHz(100e6));
    QApplication::processEvents();
    EXPECT_EQ(chip.FramesReceived(), frames);
    EXPECT_NE(f().StatusBar->notice().indexOf(QStringLiteral("обзор")), -1);

    scan->PauseClicked();  // goes on
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(scan->Run()->GetState(), ScanRun::State::Finished);
    EXPECT_EQ(scan->Found().stations.size(), 2u);
    EXPECT_TRUE(f().LC72131_TabSheet->isEnabled());
}

TEST_F(ScanTest, ARequestWithoutPointsSaysSoAndNothingStarts) {
    const struct {
        const char* from;
        const char* to;
        const char* step;
        const char* says;
    } cases[] = {
        {"101", "97", "100", "«От» должно быть не больше"},
        {"97.001", "97.02", "100", "нет ни одной точки"},  // no 25 kHz grid point between
        {"5", "101", "100", "в пределах"},
        {"97", "101", "30", "кратен"},
        {"97", "101", "-100", "больше нуля"},
        {"97", "abc", "100", "До, МГц: «abc» — не число"},  // names the field
    };
    const int frames = chip.FramesReceived();
    for (const auto& c : cases) {
        messages.clear();
        // Typed with the separator the fields take.
        const auto typed = [](const char* text) { return QString::fromUtf8(text).replace('.', QChar(DecimalSeparator())); };
        scan->ui().From_Edit->setText(typed(c.from));
        scan->ui().To_Edit->setText(typed(c.to));
        scan->ui().Step_Edit->setText(QString::fromUtf8(c.step));
        scan->StartClicked();
        ASSERT_EQ(messages.size(), 1u) << c.from << ".." << c.to;
        EXPECT_NE(messages[0].second.indexOf(QString::fromUtf8(c.says)), -1) << messages[0].second.toStdString();
        EXPECT_EQ(scan->Run(), nullptr);
        EXPECT_FALSE(form->PortLentToScan());
    }
    EXPECT_EQ(chip.FramesReceived(), frames);
}

TEST_F(ScanTest, TheExportsReadBackEqual) {
    scan->StartClicked();
    ASSERT_TRUE(WaitForEnd());
    const QString points = Temp("scan-points.csv");
    const QString stations = Temp("scan-stations.csv");
    ASSERT_TRUE(scan->SavePointsCsv(points));
    ASSERT_TRUE(scan->SaveStationsCsv(stations));
    const auto read = [](const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    };
    std::string error;
    EXPECT_EQ(scan::ReadPointsCsv(read(points), error).value_or(std::vector<scan::Measurement>{}), scan->Run()->Points());
    EXPECT_EQ(scan::ReadStationsCsv(read(stations), error).value_or(std::vector<scan::Station>{}), scan->Found().stations);

    for (const char* picture : {"scan.png", "scan.svg"}) {
        const QString path = Temp(picture);
        ASSERT_TRUE(QString(picture).endsWith("png") ? scan->SavePng(path) : scan->SaveSvg(path));
        EXPECT_GT(QFile(path).size(), 1000) << picture;
    }
    EXPECT_TRUE(read(Temp("scan.svg")).find("<svg") != std::string::npos);
    // A folder that cannot be written is said once and changes nothing.
    EXPECT_FALSE(scan->SavePointsCsv(QStringLiteral("/proc/lptsynth-no/scan.csv")));
    EXPECT_EQ(messages.size(), 1u);
}

// A click on the plot tunes the page to the nearest point measured, and sends it; should the page's
// step or axis have changed since, it tunes the nearest frequency the page has now.
TEST_F(ScanTest, AChosenPointTunesThePage) {
    scan->StartClicked();
    ASSERT_TRUE(WaitForEnd());
    scan->PointChosen(98.79);
    EXPECT_EQ(form->Lc72131().Model().tuner.divider, 98800u / 25u);
    EXPECT_EQ(f().Divider_Edit->text(), QStringLiteral("3952"));
    EXPECT_EQ(chip.In1() & 0xFFFFu, 3952u);  // FMIN: the chip divides by twice this

    const struct {
        const char* change;
        std::function<void()> make;
        uint32_t divider;
    } changes[] = {
        {"step 25 kHz", [this] { f().Step_ComboBox->setCurrentIndex(2); }, 98800u / 50u},
        {"reception axis", [this] { f().UseIF_CheckBox->setChecked(true); }, 98800u / 50u},
        {"step 100 kHz", [this] { f().Step_ComboBox->setCurrentIndex(0); }, 98800u / 200u},
    };
    for (const auto& c : changes) {
        c.make();
        scan->PointChosen(100.01);
        scan->PointChosen(98.79);
        EXPECT_EQ(form->Lc72131().Model().tuner.VcoKHz(), 98800) << c.change;
        EXPECT_EQ(form->Lc72131().Model().tuner.divider, c.divider) << c.change;
        EXPECT_EQ(chip.In1() & 0xFFFFu, c.divider) << c.change;
    }
}

// A tuning a remote program asked for just before the scan began reaches the chip after it.
TEST_F(ScanTest, ARemoteTuningQueuedBeforeTheScanGoesOutAfterIt) {
    WindowRig rig(*form);
    ASSERT_TRUE(rig.Rig().SetFrequencyHz(100e6));
    scan->StartClicked();  // before the event loop has sent the tuning
    const int frames = chip.FramesReceived();
    // Counted as the scan ends: the tuning may go out in the same turn of the event loop after it.
    int framesAtEnd = -1;
    QObject::connect(scan->Run(), &ScanRun::Ended, [&] { framesAtEnd = chip.FramesReceived(); });
    QApplication::processEvents();
    ASSERT_TRUE(WaitForEnd());
    // Two sends of IN1 and IN2 a point, and the page's frames back: nothing of the remote tuning yet.
    EXPECT_EQ(framesAtEnd - frames, 4 * static_cast<int>(scan->Run()->Points().size()) + 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (chip.In1() & 0xFFFFu) == 100000u / 25u; }, 30000));
}

// On the plot a click tunes the page, once it has not become a double click, which only shows the
// whole band again.
TEST_F(ScanTest, ADoubleClickOnThePlotResetsTheZoomAndTunesNothing) {
    scan->show();
    scan->StartClicked();
    ASSERT_TRUE(WaitForEnd());
    ScanChart* chart = scan->ui().Chart_View;
    // Through the window, as the system delivers it: press, release, a second press that Qt turns
    // into the double click, release.
    QWindow* window = scan->windowHandle();
    const QPoint middle = chart->mapTo(scan, chart->PlotArea().center());
    const uint32_t divider = form->Lc72131().Model().tuner.divider;
    QTest::mouseDClick(window, Qt::LeftButton, {}, middle);
    // The click its first release began would have chosen by now.
    ASSERT_TRUE(TimersDueWithin(std::chrono::milliseconds(QApplication::doubleClickInterval())));
    EXPECT_EQ(form->Lc72131().Model().tuner.divider, divider);
    QTest::mouseClick(window, Qt::LeftButton, {}, middle, QTest::mouseDoubleClickInterval + 10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->Lc72131().Model().tuner.divider != divider; }, 30000));
}

// Enter in a setting starts the scan and the focus goes to Pause; Escape cancels it, and closes the
// window once nothing runs; Tab leaves the stations table, and Enter on a row tunes the page.
TEST_F(ScanTest, TheScanWindowWorksFromTheKeyboard) {
    scan->show();
    QApplication::setActiveWindow(scan);
    ASSERT_TRUE(QTest::qWaitForWindowActive(scan, 60000));
    scan->ui().Settle_SpinBox->setFocus();
    QTest::keyClick(scan->ui().Settle_SpinBox, Qt::Key_Return);
    ASSERT_NE(scan->Run(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), scan->ui().Pause_Button);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(scan->Run()->GetState(), ScanRun::State::Cancelled);
    EXPECT_TRUE(scan->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), scan->ui().Start_Button);

    QTest::keyClick(scan->ui().Start_Button, Qt::Key_Space);
    ASSERT_TRUE(WaitForEnd());
    QTableWidget* table = scan->ui().Stations_Table;
    ASSERT_EQ(table->rowCount(), 2);
    table->setFocus();
    table->setCurrentCell(1, 0);
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(form->Lc72131().Model().tuner.VcoKHz(), 100000);
    QTest::keyClick(table, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), table);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(scan->isVisible());
}

// The page turns to reception frequencies after a scan of VCO frequencies: From and To become the
// same VCO frequencies on the new axis, and the results say they are VCO frequencies (plot, table,
// lock ranges, the line above, the CSV files) until a scan on the new axis replaces them.
TEST_F(ScanTest, AfterAnAxisChangeFromAndToFollowAndTheResultsNameTheirAxis) {
    const auto header = [this] { return scan->ui().Stations_Table->horizontalHeaderItem(0)->text(); };
    const auto csvHeader = [this](const char* name, bool points) {
        const QString path = Temp(name);
        EXPECT_TRUE(points ? scan->SavePointsCsv(path) : scan->SaveStationsCsv(path));
        return QString::fromUtf8(Contents(path)).section(QLatin1Char(','), 0, 0);
    };
    ScanChart* chart = scan->ui().Chart_View;
    scan->StartClicked();
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(chart->AxisTitle(), QStringLiteral("Частота ГУН, МГц"));
    EXPECT_EQ(header(), QStringLiteral("Частота ГУН, МГц"));
    EXPECT_NE(scan->ui().LockRange_Label->text().indexOf(QStringLiteral("Захват ФАПЧ по частоте ГУН: 98–101 МГц")), -1)
        << scan->ui().LockRange_Label->text().toStdString();
    EXPECT_EQ(scan->ui().Axis_Label->text().indexOf(QStringLiteral("Результаты")), -1);

    ASSERT_EQ(form->Lc72131().Model().tuner.intermediateKHz, 10700);
    f().UseIF_CheckBox->setChecked(true);
    scan->ShowAxis();  // as when the window is next activated
    EXPECT_EQ(scan->ui().From_Edit->text(), Typed("86.3"));
    EXPECT_EQ(scan->ui().To_Edit->text(), Typed("90.3"));
    const QString line = scan->ui().Axis_Label->text();
    EXPECT_NE(line.indexOf(QStringLiteral("частоты приёма")), -1) << line.toStdString();
    EXPECT_NE(line.indexOf(QStringLiteral("Результаты ниже — по частотам ГУН.")), -1) << line.toStdString();
    EXPECT_EQ(chart->AxisTitle(), QStringLiteral("Частота ГУН, МГц"));
    EXPECT_EQ(header(), QStringLiteral("Частота ГУН, МГц"));
    EXPECT_EQ(csvHeader("axis-vco-points.csv", true), QStringLiteral("vco_khz"));
    EXPECT_EQ(csvHeader("axis-vco-stations.csv", false), QStringLiteral("vco_khz"));
    scan->ShowAxis();  // once turned, the fields stay
    EXPECT_EQ(scan->ui().From_Edit->text(), Typed("86.3"));

    // A scan on the new axis finds the stations at their own frequencies.
    scan->StartClicked();
    ASSERT_TRUE(WaitForEnd());
    ASSERT_EQ(scan->Found().stations.size(), 2u);
    EXPECT_EQ(scan->Found().stations[0].fieldKHz, 88100);
    EXPECT_EQ(scan->Found().stations[1].fieldKHz, 89300);
    EXPECT_EQ(chart->AxisTitle(), QStringLiteral("Частота приёма, МГц"));
    EXPECT_EQ(header(), QStringLiteral("Частота приёма, МГц"));
    EXPECT_NE(scan->ui().LockRange_Label->text().indexOf(QStringLiteral("по частоте приёма")), -1);
    EXPECT_EQ(scan->ui().Axis_Label->text().indexOf(QStringLiteral("Результаты")), -1);
    EXPECT_EQ(csvHeader("axis-rx-points.csv", true), QStringLiteral("reception_khz"));
    EXPECT_EQ(csvHeader("axis-rx-stations.csv", false), QStringLiteral("reception_khz"));

    f().UseIF_CheckBox->setChecked(false);
    scan->ShowAxis();
    EXPECT_EQ(scan->ui().From_Edit->text(), QStringLiteral("97"));
    EXPECT_EQ(scan->ui().To_Edit->text(), QStringLiteral("101"));
    EXPECT_NE(scan->ui().Axis_Label->text().indexOf(QStringLiteral("Результаты ниже — по частотам приёма.")), -1);
    EXPECT_TRUE(messages.empty());
}

// Every point measured is on the plot, the IF window too, and the ticks fall on round values
// however a zoom left the span; a drag zooms in, a right click out.
TEST_F(ScanTest, ThePlotShowsEveryPointWithRoundTicks) {
    scan->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(scan));
    scan->StartClicked();
    ASSERT_TRUE(WaitForEnd());
    ScanChart* chart = scan->ui().Chart_View;
    const auto everyPointInView = [&](double low, double high) {
        const QRectF area = QRectF(chart->PlotArea()).adjusted(-1, -1, 1, 1);
        int shown = 0;
        for (const scan::Measurement& p : scan->Run()->Points()) {
            const double mhz = static_cast<double>(p.fieldKHz / 1000.0L);
            if (mhz >= low && mhz <= high) {
                EXPECT_TRUE(area.contains(chart->PositionOf(mhz, p.deviationKHz))) << mhz << " MHz, " << p.deviationKHz << " kHz";
                ++shown;
            }
        }
        return shown;
    };
    // The noise lies thousands of kHz off the IF: the scale reaches it, and the IF window.
    double lowest = std::numeric_limits<double>::max();
    for (const scan::Measurement& p : scan->Run()->Points()) {
        lowest = std::min(lowest, p.deviationKHz);
    }
    ASSERT_LT(lowest, -1000);
    EXPECT_EQ(everyPointInView(97, 101), 41);
    EXPECT_LE(chart->DeviationTicks().first, -20);
    EXPECT_GE(chart->DeviationTicks().Last(), 20);
    EXPECT_TRUE(Round(chart->DeviationTicks()));
    EXPECT_TRUE(Round(chart->FrequencyTicks()));

    chart->ZoomTo(97.974, 98.625);
    EXPECT_DOUBLE_EQ(chart->ViewLow(), 97.974);
    EXPECT_DOUBLE_EQ(chart->ViewHigh(), 98.625);
    const scan::Ticks ticks = chart->FrequencyTicks();
    EXPECT_TRUE(Round(ticks));
    EXPECT_GE(ticks.count, 2);
    EXPECT_GE(ticks.first, 97.974);
    EXPECT_LE(ticks.Last(), 98.625);
    EXPECT_EQ(everyPointInView(97.974, 98.625), 7);
    EXPECT_TRUE(Round(chart->DeviationTicks()));

    // With the mouse: a drag across the middle half of the plot, then a right click.
    chart->ZoomReset();
    QWindow* window = scan->windowHandle();
    const QRect area = chart->PlotArea();
    const QPoint from = chart->mapTo(scan, QPoint(area.left() + area.width() / 4, area.center().y()));
    const QPoint to = chart->mapTo(scan, QPoint(area.left() + 3 * area.width() / 4, area.center().y()));
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QTest::mouseMove(window, (from + to) / 2);
    QTest::mouseMove(window, to);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    EXPECT_NEAR(chart->ViewLow(), 98, 0.05);
    EXPECT_NEAR(chart->ViewHigh(), 100, 0.05);
    EXPECT_TRUE(Round(chart->FrequencyTicks()));
    QTest::mouseClick(window, Qt::RightButton, {}, to);
    EXPECT_NEAR(chart->ViewLow(), 97, 0.1);
    EXPECT_NEAR(chart->ViewHigh(), 101, 0.1);
}

// A name typed without the suffix gets it before anything is asked: the question is about the file
// that will be written, and "no" leaves it as it was.
TEST_F(ScanTest, AnExportAsksBeforeReplacingTheFileItWillReallyWrite) {
    scan->StartClicked();
    ASSERT_TRUE(WaitForEnd());
    const QString folder = Temp("export-names");
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString kept = folder + QStringLiteral("/points.csv");
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me\n");
    }
    std::vector<QString> asked;
    bool replace = false;
    scan->SetReplaceQuestion([&](const QString& path) {
        asked.push_back(path);
        return replace;
    });
    EXPECT_FALSE(scan->SaveTo(ScanWindow::Export::PointsCsv, folder + QStringLiteral("/points")));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], kept);
    EXPECT_EQ(Contents(kept), QByteArray("keep me\n"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/points")));

    replace = true;
    EXPECT_TRUE(scan->SaveTo(ScanWindow::Export::PointsCsv, folder + QStringLiteral("/points")));
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(Contents(kept).startsWith("vco_khz,"));

    // A new file is not asked about; a suffix the user typed stays.
    EXPECT_TRUE(scan->SaveTo(ScanWindow::Export::Png, folder + QStringLiteral("/plot")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/plot.png")));
    EXPECT_TRUE(scan->SaveTo(ScanWindow::Export::StationsCsv, folder + QStringLiteral("/stations.txt")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/stations.txt")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/stations.txt.csv")));
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(messages.empty());
}

TEST(ScanExportPath, TheSuffixIsAddedToANameWithoutOne) {
    const struct {
        const char* chosen;
        const char* suffix;
        const char* path;
    } cases[] = {
        {"/tmp/points", "csv", "/tmp/points.csv"},
        {"/tmp/points.csv", "csv", "/tmp/points.csv"},
        {"/tmp/points.txt", "csv", "/tmp/points.txt"},
        {"/tmp/scan.d/plot", "svg", "/tmp/scan.d/plot.svg"},  // a dot in a folder's name is no suffix
        {"", "csv", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scan_export::FinalPath(QString::fromUtf8(c.chosen), QString::fromUtf8(c.suffix)), QString::fromUtf8(c.path))
            << c.chosen;
    }
}

// A FIFO, a device or a file of the kernel takes no export: each is refused at once with its reason
// and left as it was, so nothing waits on a reader that never comes.
TEST_F(ScanTest, AnExportToASpecialFileIsRefused) {
    scan->StartClicked();
    ASSERT_TRUE(WaitForEnd());
    const QString fifo = Temp("scan-export.fifo");
    QFile::remove(fifo);
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QByteArray comm = Contents(QStringLiteral("/proc/self/comm"));
    const struct {
        QString path;
        const char* says;
    } cases[] = {
        {fifo, "не обычный файл"},
        {QStringLiteral("/dev/null"), "не обычный файл"},
        {QStringLiteral("/proc/self/comm"), "файл ядра"},
        {QStringLiteral("/sys/kernel/lptsynth-scan.csv"), "файл ядра"},
    };
    for (const auto& c : cases) {
        messages.clear();
        EXPECT_FALSE(scan->SavePointsCsv(c.path)) << c.path.toStdString();
        ASSERT_EQ(messages.size(), 1u) << c.path.toStdString();
        EXPECT_NE(messages[0].second.indexOf(QString::fromUtf8(c.says)), -1) << messages[0].second.toStdString();
    }
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(Contents(QStringLiteral("/proc/self/comm")), comm);
    QFile::remove(fifo);
}

// A write that does not answer holds nothing up: the event loop goes on meanwhile, and the write is
// given up at its time limit; one that answers gives its result.
TEST(ScanExportWrite, AWriteThatDoesNotAnswerIsGivenUpWhileEventsGoOn) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> finished{false};
    bool eventsWentOn = false;
    QTimer::singleShot(0, [&] { eventsWentOn = true; });
    const std::optional<scan_export::Result> result = scan_export::RunWithin(
        [released, &finished] {
            released.wait();
            finished = true;
            return scan_export::Result{scan_export::Outcome::Written, {}};
        },
        std::chrono::milliseconds(200));
    EXPECT_FALSE(result);
    EXPECT_TRUE(eventsWentOn);
    release.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.load(); }, 10000));

    const std::optional<scan_export::Result> answered = scan_export::RunWithin(
        [] { return scan_export::Result{scan_export::Outcome::Failed, QStringLiteral("no room")}; }, std::chrono::seconds(30));
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->outcome, scan_export::Outcome::Failed);
    EXPECT_EQ(answered->detail, QStringLiteral("no room"));
}

// The port fails in the middle: the scan stops with the port's one warning, and keeps its points.
// Closing the terminal that started the window sends SIGHUP; SIGQUIT ends it as SIGTERM does. Either
// ends the event loop as a close does, and the scan gives the chip back its frames.
TEST_F(ScanTest, ASignalThatEndsTheProgramMidScanGivesTheChipItsFramesBack) {
    for (const int number : {SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(number);
        Build(chip);
        const uint32_t in1 = chip.In1();
        const uint32_t in2 = chip.In2();
        RunSignals systemSignals(nullptr);
        scan->StartClicked();
        ASSERT_TRUE(QTest::qWaitFor([&] { return scan->Run()->Points().size() >= 3; }, 30000));
        ASSERT_NE(chip.In1(), in1) << "the chip is on a scan point";
        QTimer::singleShot(0, [number] { raise(number); });
        QCoreApplication::exec();  // the program's loop, which the signal ends
        scan = nullptr;
        DestroyWindow();
        EXPECT_EQ(chip.In1(), in1);
        EXPECT_EQ(chip.In2(), in2);
        EXPECT_EQ(systemSignals.Received(), number);
    }
}

TEST(ScanPortFailure, StopsKeepsThePointsAndTheChipIsLeftAlone) {
    lc72131::SimulatedChip chip;
    chip.SetBand(Band());
    auto failing = std::make_unique<FailingPort>(chip, 15000);
    PortConnection connection("test", std::move(failing));
    ScopedPortIo installed(connection);
    std::vector<QString> messages;
    SetMessagePresenter([&](int32_t, const QString& text) { messages.push_back(text); });
    {
        TMainForm form;
        form.Timer1->stop();
        form.SetConnection(&connection);
        form.SetBusTiming(BusTiming{BusDelayCount, 1});
        form.OpenScanWindow();
        ScanWindow& scan = *form.Scan();
        scan.ui().From_Edit->setText(QStringLiteral("97"));
        scan.ui().To_Edit->setText(QStringLiteral("101"));
        scan.ui().Step_Edit->setText(QStringLiteral("100"));
        scan.ui().Settle_SpinBox->setValue(0);
        scan.ui().Gate_ComboBox->setCurrentIndex(0);
        scan.StartClicked();
        ASSERT_TRUE(QTest::qWaitFor([&] { return scan.Run()->GetState() != ScanRun::State::Running; }, 30000));
        EXPECT_EQ(scan.Run()->GetState(), ScanRun::State::PortLost);
        const std::size_t kept = scan.Run()->Points().size();
        EXPECT_GT(kept, 0u);
        EXPECT_LT(kept, 41u);
        EXPECT_NE(scan.ui().Progress_Label->text().indexOf(QStringLiteral("нет связи")), -1);
        EXPECT_TRUE(scan.ui().PointsCsv_Button->isEnabled());
        const QString path = Temp("scan-lost.csv");
        ASSERT_TRUE(scan.SavePointsCsv(path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        std::string error;
        EXPECT_EQ(scan::ReadPointsCsv(file.readAll().toStdString(), error)->size(), kept);
        EXPECT_FALSE(form.PortLentToScan());
        // Every point kept was read before the failure: none holds the absent port's ones.
        for (const scan::Measurement& point : scan.Run()->Points()) {
            EXPECT_NE(point.ifCount, 0xFFFFFu);
        }
    }
    EXPECT_TRUE(messages.empty());  // the window's port watch says it; the scan adds no box of its own
    SetMessagePresenter({});
}

}  // namespace
