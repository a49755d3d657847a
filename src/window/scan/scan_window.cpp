/*
 * Runs a band scan from this window and shows its results. Start reads the fields, has
 * scan::MakePlan check them against the page's tuning, and starts a ScanRun on the shared driver
 * and link. The run's PointMeasured signal only starts a 100 ms timer; each tick hands the chart
 * the points it has not seen, counted by plotted_, and refreshes the progress. Ended plots the
 * last points, finds stations and lock ranges in all the points, fills the table and enables the
 * exports. run_, found_ and resultsAxis_ are what the plot, the table, the chosen point and the
 * exports all read, and every handler runs through RunGuarded.
 */
#include "window/scan/scan_window.h"

#include <QBuffer>
#include <QShortcut>
#include <QDir>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QFileDialog>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QTimer>
#include <cmath>
#include <variant>

#include "service/link.h"
#include "window/chip_page.h"
#include "window/scan/export_file.h"
#include "window/scan/scan_chart.h"
#include "window/tuning_entry.h"
#include "lc72131/driver.h"
#include "scan/csv.h"
#include "tuning/number_text.h"
#include "ui_scan_window.h"
#include "widgets/event_guard.h"
#include "widgets/message_box.h"

namespace {

// Narrows to double before formatting, so a long double keeps only a double's digits in the text.
QString Number(long double value) { return entry::Q(FormatGeneral(static_cast<double>(value))); }

// To the hertz, with the decimal separator of the fields.
QString Mhz(long double kHz) {
    // Six decimals of MHz are whole hertz: 98765.4321 kHz is 98.7654321 MHz, which prints as
    // "98.765432" before the dot becomes the fields' separator.
    return QString::number(static_cast<double>(kHz / 1000.0L), 'f', 6).replace(QLatin1Char('.'), QLatin1Char(DecimalSeparator()));
}

QString Duration(double seconds) {
    // Rounds to whole seconds first. Minutes are not capped at an hour, and seconds get two
    // digits: 125.6 s becomes 126, which prints as "2:06".
    const auto whole = static_cast<long long>(std::llround(seconds));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

ScanWindow::ScanWindow(QWidget* parent, ChipPage& page, lc72131::Driver& driver, Link& link)
    : QWidget(parent, Qt::Window),
      page_(page),
      driver_(driver),
      link_(link),
      ui_(std::make_unique<Ui::ScanWindow>()),
      flush_(new QTimer(this)) {
    ui_->setupUi(this);
    ui_->Stations_Table->horizontalHeader()->setStretchLastSection(true);
    // The frequency column's header names its axis, longer in English than the numbers below it.
    ui_->Stations_Table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Room for the findings from the start, so that the window keeps its size when they come.
    ui_->LockRange_Label->setMinimumHeight(3 * ui_->LockRange_Label->fontMetrics().lineSpacing());
    // Batches points for the chart. Measured only starts this repeating timer, and Ended stops it.
    flush_->setInterval(100);
    connect(flush_, &QTimer::timeout, this, [this] { RunGuarded([this] { Flush(); }); });
    connect(ui_->Start_Button, &QPushButton::clicked, this, [this] { RunGuarded([this] { StartClicked(); }); });
    connect(ui_->Pause_Button, &QPushButton::clicked, this, [this] { RunGuarded([this] { PauseClicked(); }); });
    connect(ui_->Cancel_Button, &QPushButton::clicked, this, [this] { RunGuarded([this] { CancelClicked(); }); });
    connect(ui_->Chart_View, &ScanChart::PointChosen, this, [this](double mhz) { RunGuarded([this, mhz] { PointChosen(mhz); }); });
    // A station row tunes the page on a double click or Enter.
    connect(ui_->Stations_Table, &QTableWidget::activated, this, [this](const QModelIndex& index) {
        RunGuarded([this, row = index.row()] {
            if (row >= 0 && static_cast<std::size_t>(row) < found_.stations.size()) {
                // The row is checked against found_.stations before it is used as an index, so a
                // row the table no longer matches tunes nothing. The station's field kHz becomes
                // MHz, just as the chart reports a click.
                PointChosen(static_cast<double>(found_.stations[static_cast<std::size_t>(row)].fieldKHz / 1000.0L));
            }
        });
    });
    // Enter in a setting starts the scan; Escape stops a running one, or closes the window.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Scoped to the settings group with its children, so Return or keypad Enter starts a scan
        // only while the focus is inside the settings.
        auto* start = new QShortcut(QKeySequence(key), ui_->Settings_GroupBox, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(start, &QShortcut::activated, this, [this] { RunGuarded([this] { StartClicked(); }); });
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        RunGuarded([this] {
            // Cancel is enabled only while a run is running or paused (SetRunning). Otherwise
            // Escape closes the window, and closeEvent cancels any run too.
            if (ui_->Cancel_Button->isEnabled()) {
                CancelClicked();
            } else {
                close();
            }
        });
    });
    const auto save = [this](QPushButton* button, Export what) {
        connect(button, &QPushButton::clicked, this, [this, button, what] {
            // The dialog's title is the button's text with that one character removed.
            RunGuarded([&] { AskAndSave(what, button->text().remove(QChar(0x2026))); });
        });
    };
    save(ui_->StationsCsv_Button, Export::StationsCsv);
    save(ui_->PointsCsv_Button, Export::PointsCsv);
    save(ui_->Png_Button, Export::Png);
    save(ui_->Svg_Button, Export::Svg);
    // The results axis starts as VCO until FillDefaults or a started plan names another.
    NameResultsAxis(scan::Axis::Vco);
}

ScanWindow::~ScanWindow() {
    if (run_) {
        // Cancelled before run_ is destroyed with the window's members.
        run_->Cancel();
    }
}

void ScanWindow::FillDefaults() {
    lc72131::Driver& driver = driver_;
    const tuning::Tuner& tuner = driver.Tuning();
    const std::optional<tuning::RangeKHz> range = tuner.RemoteRange(driver.VcoRange());
    // Without a remote range, From and To keep their text and the chart is not begun.
    if (range) {
        ui_->From_Edit->setText(Number(range->low / 1000.0L));
        ui_->To_Edit->setText(Number(range->high / 1000.0L));
        ui_->Chart_View->Begin(static_cast<double>(range->low / 1000.0L), static_cast<double>(range->high / 1000.0L),
                               static_cast<double>(tuner.GridKHz() / 2));
        NameResultsAxis(PageAxis());
    }
    // Recorded before ShowAxis, so that fields just filled on the page's current axis are not
    // shifted a second time.
    fieldsShiftKHz_ = PageShiftKHz();
    ui_->Step_Edit->setText(Number(tuner.GridKHz()));
    ui_->Window_Edit->setText(Number(tuner.GridKHz() / 2));
    // The combo box's index is the GateTime value; ReadRequest casts it back the same way.
    ui_->Gate_ComboBox->setCurrentIndex(static_cast<int>(driver.Model().gateTime));
    ShowAxis();
}

// Which frequencies from and to are: the page's axis as it is now, since its IF option may have
// changed while this window stood open.
void ScanWindow::ShowAxis() {
    const tuning::Tuner& tuner = driver_.Tuning();
    const long double shift = PageShiftKHz();
    if (shift != fieldsShiftKHz_) {
        for (QLineEdit* edit : {ui_->From_Edit, ui_->To_Edit}) {
            double mhz = 0;
            if (TryStrToFloat(entry::Text(edit), mhz)) {
                // A field plus the old shift is a VCO frequency, and that minus the new shift is
                // the field on the new axis. For example, 100 MHz typed with a 10700 kHz shift is
                // VCO 110700 kHz; with the IF now off (shift 0) it becomes 110.7. A field that
                // does not parse is left as typed.
                edit->setText(Number((static_cast<long double>(mhz) * 1000.0L + fieldsShiftKHz_ - shift) / 1000.0L));
            }
        }
        fieldsShiftKHz_ = shift;
    }
    QString text = tuner.useIf ? tr("Частоты — частоты приёма (ГУН минус ПЧ %1 кГц).").arg(tuner.intermediateKHz.value_or(0))
                               : tr("Частоты — частоты ГУН.");
    // The note is added only while a run holds points on an axis other than the page's.
    if (run_ && !run_->Points().empty() && resultsAxis_ != PageAxis()) {
        text += QLatin1Char(' ') + (resultsAxis_ == scan::Axis::Vco ? tr("Результаты ниже — по частотам ГУН.")
                                                                    : tr("Результаты ниже — по частотам приёма."));
    }
    ui_->Axis_Label->setText(text);
}

scan::Axis ScanWindow::PageAxis() const { return driver_.Tuning().useIf ? scan::Axis::Reception : scan::Axis::Vco; }

long double ScanWindow::PageShiftKHz() const {
    const tuning::Tuner& tuner = driver_.Tuning();
    // A page that uses an IF but has none set shifts by 0.
    return tuner.useIf ? static_cast<long double>(tuner.intermediateKHz.value_or(0)) : 0.0L;
}

// The plot's axis, the table's first column and the lock ranges say which frequency they hold.
void ScanWindow::NameResultsAxis(scan::Axis axis) {
    resultsAxis_ = axis;
    const QString name = axis == scan::Axis::Vco ? tr("Частота ГУН, МГц") : tr("Частота приёма, МГц");
    ui_->Chart_View->SetAxisTitle(name);
    // The table takes ownership of the new header item and deletes the previous one.
    ui_->Stations_Table->setHorizontalHeaderItem(0, new QTableWidgetItem(name));
}

void ScanWindow::changeEvent(QEvent* event) {
    // Refreshes the axis text and the fields when this window becomes active, but not while
    // link_.Lent() is true.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !link_.Lent()) {
        RunGuarded([this] { ShowAxis(); });
    }
    QWidget::changeEvent(event);
}

std::optional<scan::Request> ScanWindow::ReadRequest() {
    scan::Request request;
    double from = 0;
    double to = 0;
    double step = 0;
    const struct {
        QLabel* label;
        QLineEdit* edit;
        double* value;
    } fields[] = {{ui_->From_Label, ui_->From_Edit, &from},
                  {ui_->To_Label, ui_->To_Edit, &to},
                  {ui_->Step_Label, ui_->Step_Edit, &step},
                  {ui_->Window_Label, ui_->Window_Edit, &request.windowKHz}};
    // Fields are checked in the order From, To, Step, Window, and the first that does not parse
    // stops the read. Window is parsed straight into request.windowKHz.
    for (const auto& field : fields) {
        if (!TryStrToFloat(entry::Text(field.edit), *field.value)) {
            // The field to mend has the focus when the box closes.
            field.edit->setFocus();
            field.edit->selectAll();
            ShowMessageKind(1, tr("%1 «%2» — не число.").arg(field.label->text(), field.edit->text()));
            return std::nullopt;
        }
    }
    // MHz becomes kHz in long double, so the plan gets From and To without a double's rounding at
    // this step.
    request.fromKHz = static_cast<long double>(from) * 1000.0L;
    request.toKHz = static_cast<long double>(to) * 1000.0L;
    request.stepKHz = step;
    request.settle = std::chrono::milliseconds(ui_->Settle_SpinBox->value());
    request.gate = static_cast<lc72131::GateTime>(ui_->Gate_ComboBox->currentIndex());
    return request;
}

QString ScanWindow::RefusalText(const scan::Refused& refused) const {
    switch (refused.refusal) {
        case scan::Refusal::NoRange:
            return tr("Страница сейчас не может настроить ни одной частоты: проверьте промежуточную частоту.");
        case scan::Refusal::NoIntermediate:
            return tr("На странице не задана промежуточная частота (или она равна нулю): обзор не с чем сравнить.");
        case scan::Refusal::BadStep: return tr("Шаг обзора должен быть больше нуля.");
        case scan::Refusal::StepOffGrid:
            return tr("Шаг обзора должен быть кратен шагу сетки страницы, %1 кГц.").arg(Number(refused.gridKHz));
        case scan::Refusal::OutOfRange:
            return tr("Обзор должен лежать в пределах %1–%2 МГц.")
                .arg(Number(refused.range.low / 1000.0L), Number(refused.range.high / 1000.0L));
        case scan::Refusal::Reversed: return tr("«От» должно быть не больше, чем «до».");
        case scan::Refusal::NoPoints: return tr("Между «от» и «до» нет ни одной точки сетки.");
        case scan::Refusal::TooManyPoints:
            return tr("Обзор из %1 точек слишком велик: точек может быть не больше %2.")
                .arg(refused.points)
                .arg(scan::MaxPoints);
        case scan::Refusal::BadWindow: return tr("Окно ПЧ должно быть больше нуля.");
    }
    // Reached only for a value outside the listed refusals.
    return {};
}

void ScanWindow::StartClicked() {
    // A finished, cancelled or port-lost run may be replaced; a running or paused one may not.
    if (run_ && (run_->GetState() == ScanRun::State::Running || run_->GetState() == ScanRun::State::Paused)) {
        return;
    }
    // Runs before the fields are read, so From and To are on the page's current axis.
    ShowAxis();
    const std::optional<scan::Request> request = ReadRequest();
    if (!request) {
        return;
    }
    lc72131::Driver& driver = driver_;
    auto planned = scan::MakePlan(*request, driver.Tuning(), driver.VcoRange());
    if (const auto* refused = std::get_if<scan::Refused>(&planned)) {
        // A refused plan leaves the previous results, plot and run untouched.
        ShowMessageKind(1, RefusalText(*refused));
        return;
    }
    scan::Plan plan = std::move(std::get<scan::Plan>(planned));
    found_ = {};
    plotted_ = 0;
    ui_->Stations_Table->setRowCount(0);
    ui_->LockRange_Label->clear();
    // The chart spans the plan's first and last points on the plan's axis, so an accepted plan is
    // taken to hold points.
    ui_->Chart_View->Begin(static_cast<double>(plan.points.front().fieldKHz / 1000.0L),
                           static_cast<double>(plan.points.back().fieldKHz / 1000.0L), request->windowKHz, plan.points.size());
    NameResultsAxis(plan.axis);
    // Replacing run_ destroys the previous run, and its signal connections go with it.
    run_ = std::make_unique<ScanRun>(driver, link_, std::move(plan));
    ShowAxis();  // the results of another axis are gone
    // Connected before Start so that no point or end of the run is missed.
    connect(run_.get(), &ScanRun::PointMeasured, this, [this](int index) { RunGuarded([this, index] { Measured(index); }); });
    connect(run_.get(), &ScanRun::Ended, this, [this](ScanRun::State state) { RunGuarded([this, state] { Ended(state); }); });
    SetRunning(true);
    run_->Start();
    // Called after Start so that the text shows the running state.
    ShowProgress();
}

void ScanWindow::PauseClicked() {
    if (!run_) {
        return;
    }
    // In any other state only the progress text is refreshed.
    if (run_->GetState() == ScanRun::State::Running) {
        run_->Pause();
        ui_->Pause_Button->setText(tr("Продолжить"));
    } else if (run_->GetState() == ScanRun::State::Paused) {
        run_->Resume();
        ui_->Pause_Button->setText(tr("Пауза"));
    }
    ShowProgress();
}

void ScanWindow::CancelClicked() {
    if (run_) {
        // The results come later, through Ended.
        run_->Cancel();
    }
}

void ScanWindow::Measured(int /*index*/) {
    // While the timer runs, further points wait for its next tick instead of restarting it.
    if (!flush_->isActive()) {
        flush_->start();
    }
}

void ScanWindow::Flush() {
    if (!run_) {
        return;
    }
    // The chart gets every point and draws only those from plotted_ on. A tick with nothing new
    // passes from equal to the size.
    ui_->Chart_View->Add(run_->Points(), plotted_);
    plotted_ = run_->Points().size();
    ShowProgress();
}

void ScanWindow::ShowProgress() {
    if (!run_) {
        return;
    }
    const std::size_t total = run_->GetPlan().points.size();
    const std::size_t done = run_->Points().size();
    ui_->Progress_Bar->setMaximum(static_cast<int>(total));
    ui_->Progress_Bar->setValue(static_cast<int>(done));
    QString text = tr("%1 из %2 точек").arg(done).arg(total);
    switch (run_->GetState()) {
        case ScanRun::State::Running:
            // Milliseconds per point times the points left, in seconds: 40 ms with 1500 points
            // left is 60 s, shown as "1:00".
            text += tr(", осталось %1").arg(Duration(run_->MillisecondsPerPoint() * static_cast<double>(total - done) / 1000.0));
            break;
        case ScanRun::State::Paused: text += tr(", пауза"); break;
        case ScanRun::State::Finished: break;
        case ScanRun::State::Cancelled: text += tr(", обзор отменён"); break;
        case ScanRun::State::PortLost: text += tr(", обзор остановлен: нет связи с портом"); break;
    }
    ui_->Progress_Label->setText(text);
}

void ScanWindow::Ended(ScanRun::State /*state*/) {
    // Stopped first, then flushed once by hand, so the points that came after the last tick reach
    // the plot.
    flush_->stop();
    Flush();
    // Runs for every end state, so a cancelled or port-lost scan still gets findings from the
    // points it measured. The window is the one the run was planned with, not the field's current
    // text.
    found_ = scan::Find(run_->Points(), run_->GetPlan().request.windowKHz);
    ui_->Chart_View->MarkStations(found_.stations);
    ShowFindings();
    SetRunning(false);
}

void ScanWindow::ShowFindings() {
    QTableWidget* table = ui_->Stations_Table;
    table->setRowCount(static_cast<int>(found_.stations.size()));
    for (std::size_t i = 0; i < found_.stations.size(); ++i) {
        const scan::Station& s = found_.stations[i];
        const auto row = static_cast<int>(i);
        table->setItem(row, 0, new QTableWidgetItem(Mhz(s.fieldKHz)));
        table->setItem(row, 1, new QTableWidgetItem(QString::number(s.ifCount)));
        // The deviation is rounded to three decimals, so 1.23456 kHz shows as 1.235.
        table->setItem(row, 2, new QTableWidgetItem(Number(std::round(s.deviationKHz * 1000.0) / 1000.0)));
    }
    QStringList ranges;
    for (const tuning::RangeKHz& range : found_.lockRanges) {
        ranges << tr("%1–%2 МГц").arg(Number(range.low / 1000.0L), Number(range.high / 1000.0L));
    }
    ui_->LockRange_Label->setText(tr("Станций: %1").arg(found_.stations.size()) + QLatin1Char('\n') +
                                  (ranges.isEmpty()                         ? tr("Захвата ФАПЧ нет.")
                                   : resultsAxis_ == scan::Axis::Vco ? tr("Захват ФАПЧ по частоте ГУН: %1.").arg(ranges.join(QStringLiteral("; ")))
                                                                     : tr("Захват ФАПЧ по частоте приёма: %1.").arg(ranges.join(QStringLiteral("; ")))));
}

void ScanWindow::SetRunning(bool running) {
    // Read before anything is disabled, because disabling the focused button moves the focus
    // elsewhere.
    QWidget* focused = QApplication::focusWidget();  // before a button it is on goes grey and hands it on
    for (QWidget* setting : {static_cast<QWidget*>(ui_->Settings_GroupBox), static_cast<QWidget*>(ui_->Start_Button)}) {
        setting->setEnabled(!running);
    }
    ui_->Pause_Button->setEnabled(running);
    ui_->Pause_Button->setText(tr("Пауза"));
    ui_->Cancel_Button->setEnabled(running);
    // The exports are enabled only when idle and when the run has at least one point.
    const bool anything = run_ && !run_->Points().empty();
    for (QPushButton* button : {ui_->StationsCsv_Button, ui_->PointsCsv_Button, ui_->Png_Button, ui_->Svg_Button}) {
        button->setEnabled(!running && anything);
    }
    // The focus stays on a button that does something: Pause while running, Start after.
    if (focused == nullptr || !focused->isEnabled() || focused == ui_->Start_Button || focused == ui_->Pause_Button ||
        focused == ui_->Cancel_Button) {
        (running ? ui_->Pause_Button : ui_->Start_Button)->setFocus();
    }
}

// The page tunes to the measured point nearest the click, as a remote program would tune it: the
// nearest frequency the page can tune now, on the axis it has now, should its mode, step or IF have
// changed since the scan.
void ScanWindow::PointChosen(double mhz) {
    if (!run_ || run_->Points().empty() || link_.Lent()) {
        return;
    }
    const scan::Measurement* nearest = nullptr;
    for (const scan::Measurement& point : run_->Points()) {
        // A linear search on MHz, and the strict comparison keeps the first of two equally near
        // points.
        if (nearest == nullptr || std::fabs(static_cast<double>(point.fieldKHz) / 1000.0 - mhz) <
                                      std::fabs(static_cast<double>(nearest->fieldKHz) / 1000.0 - mhz)) {
            nearest = &point;
        }
    }
    ChipPage& page = page_;
    // The tuning goes through the page's own driver, not the driver_ the scan ran with.
    ChipDriver& driver = page.Driver();
    tuning::Tuner& tuner = driver.Tuning();
    // The plan's shift turns the point back into the VCO frequency it was measured at. The page's
    // current IF then gives its field: a reception-axis point at 100000 kHz with a 10700 kHz shift
    // is VCO 110700 kHz, and a page now in VCO mode tunes 110700.
    const long double vcoKHz = nearest->fieldKHz + run_->GetPlan().shiftKHz;
    const long double fieldKHz = tuner.useIf ? vcoKHz - static_cast<long double>(tuner.intermediateKHz.value_or(0)) : vcoKHz;
    if (!tuner.TuneNearestKHz(fieldKHz, driver.VcoRange()).Accepted()) {
        return;  // beyond what the page's mode reaches now
    }
    page.ShowTuning();
    // Sent here only when the driver does not send on its own tick.
    if (!driver.SendsOnTick()) {
        page.Send();
    }
}

void ScanWindow::closeEvent(QCloseEvent* event) {
    if (run_) {
        run_->Cancel();  // the chip goes back to where it was
    }
    QWidget::closeEvent(event);
}

namespace {

struct ExportFormat {
    // Marked for translation in the ScanWindow context and translated when the dialog is built, by
    // tr() in that same context.
    const char* filter;  // for tr(), in the dialog's list of types
    const char* name;    // the name the dialog starts with
    const char* suffix;
};

ExportFormat FormatOf(ScanWindow::Export what) {
    switch (what) {
        case ScanWindow::Export::StationsCsv: return {QT_TRANSLATE_NOOP("ScanWindow", "Таблица CSV (*.csv)"), "stations.csv", "csv"};
        case ScanWindow::Export::PointsCsv: return {QT_TRANSLATE_NOOP("ScanWindow", "Таблица CSV (*.csv)"), "points.csv", "csv"};
        case ScanWindow::Export::Png: return {QT_TRANSLATE_NOOP("ScanWindow", "Рисунок PNG (*.png)"), "scan.png", "png"};
        case ScanWindow::Export::Svg: return {QT_TRANSLATE_NOOP("ScanWindow", "Рисунок SVG (*.svg)"), "scan.svg", "svg"};
    }
    // Reached only for a value outside the enum.
    return {"", "", ""};
}

}  // namespace

// The dialog opens where the last file went, with a name to start from. It adds the suffix to a name
// typed without one, and the question whether to replace a file is asked here, of the name that will
// really be written.
void ScanWindow::AskAndSave(Export what, const QString& title) {
    // Write lets the event loop run, so a second export button could be clicked meanwhile; it is
    // ignored until the first export ends.
    if (writing_) {
        return;
    }
    const ExportFormat format = FormatOf(what);
    QFileDialog dialog(this, title, QDir(saveFolder_).filePath(QString::fromLatin1(format.name)), tr(format.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromLatin1(format.suffix));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A cancelled dialog, or one with no file chosen, writes nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    SaveTo(what, dialog.selectedFiles().constFirst());
}

bool ScanWindow::SaveTo(Export what, const QString& chosen) {
    const QString path = scan_export::FinalPath(chosen, QString::fromLatin1(FormatOf(what).suffix));
    // An empty final path, or a refused replacement, returns false without writing.
    if (path.isEmpty() || !MayReplace(path)) {
        return false;
    }
    bool saved = false;
    switch (what) {
        case Export::StationsCsv: saved = SaveStationsCsv(path); break;
        case Export::PointsCsv: saved = SavePointsCsv(path); break;
        case Export::Png: saved = SavePng(path); break;
        case Export::Svg: saved = SaveSvg(path); break;
    }
    if (saved) {
        // Only a successful export moves the folder the next dialog opens in.
        saveFolder_ = QFileInfo(path).absolutePath();
    }
    return saved;
}

bool ScanWindow::MayReplace(const QString& path) {
    if (!QFileInfo::exists(path)) {
        return true;
    }
    if (replaceQuestion_) {
        // When tests set a question, it replaces the message box.
        return replaceQuestion_(path);
    }
    const QString text = tr("Файл %1 уже есть. Заменить его?").arg(QDir::toNativeSeparators(path));
    // The box defaults to No, so Enter keeps the existing file.
    return QMessageBox::question(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

// On a thread of its own, so that a file that never answers cannot freeze the window (nor remote
// tuning): the event loop goes on while it is written, for the time limit at most.
bool ScanWindow::Write(const QString& path, const QByteArray& bytes) {
    // The flag is held for exactly as long as the write takes, so AskAndSave refuses a nested
    // export.
    writing_ = true;
    const scan_export::Result result = scan_export::Write(path, bytes, writeLimit_);
    writing_ = false;
    QString why;
    switch (result.outcome) {
        case scan_export::Outcome::Written: return true;
        case scan_export::Outcome::NotRegular: why = tr("это не обычный файл"); break;
        case scan_export::Outcome::KernelFile: why = tr("это файл ядра, а не файл на диске"); break;
        case scan_export::Outcome::Failed: why = result.detail; break;
        case scan_export::Outcome::TimedOut:
            // duration_cast truncates: a 10000 ms limit reads "10 s", and a 1500 ms limit reads "1
            // s".
            why = tr("запись не закончилась за %1 с").arg(std::chrono::duration_cast<std::chrono::seconds>(writeLimit_).count());
            break;
    }
    ShowMessageKind(1, tr("Не удалось записать %1:\n%2.").arg(path, why));
    return false;
}

bool ScanWindow::SaveStationsCsv(const QString& path) {
    // Writes found_ as it is; before a run ends that holds no stations.
    return Write(path, QByteArray::fromStdString(scan::StationsCsv(found_.stations, resultsAxis_)));
}

bool ScanWindow::SavePointsCsv(const QString& path) {
    // Without a run, false comes back at once and nothing is written.
    return run_ && Write(path, QByteArray::fromStdString(scan::PointsCsv(run_->Points(), resultsAxis_)));
}

bool ScanWindow::SavePng(const QString& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Grabs the chart at its on-screen size and encodes it in memory, so only Write touches the
    // disk.
    ui_->Chart_View->grab().save(&buffer, "PNG");
    return Write(path, bytes);
}

bool ScanWindow::SaveSvg(const QString& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(ui_->Chart_View->size());
    // A view box equal to the widget's rectangle maps the chart's coordinates one to one.
    svg.setViewBox(ui_->Chart_View->rect());
    svg.setTitle(windowTitle());
    QPainter painter(&svg);
    ui_->Chart_View->render(&painter);
    // Ended before Write so the generator has finished its output into the buffer.
    painter.end();
    return Write(path, bytes);
}
