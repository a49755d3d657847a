/*
 * Checks the program's start: OpenPort turning the trace size option into the trace file's byte
 * limit, and the window as the fixture builds it. The fixture records every access to the
 * simulated port, so StartupTest presets the data register before the base SetUp builds the form
 * and drives the idle levels. Other tests check the window's size and tabs, the default port-line
 * choices, children found by object name, that each list's items are the texts from
 * lc72131/lists.h, and that both chip models shown start equal to default-constructed ones.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <string_view>
#include <type_traits>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

#include "widgets/radio_group.h"
#include "widgets/status_bar.h"
#include "lc72131/lists.h"
#include "window/lc72131_page.h"
#include "window/lm7001_page.h"
#include "service/startup.h"
#include "form_fixture.h"

namespace {

// --trace-max-mb reaches the trace's file as its limit in bytes (the file's own test stops it there).
TEST(OpenPortTest, TheTraceFileGetsItsSizeLimit) {
    // The same temporary path serves every iteration, each overwriting the file; it is removed
    // once after the loop.
    const QString path = QString::fromStdString(::testing::TempDir()) + QStringLiteral("lptsynth-limit.vcd");
    // 1048576 MB is 2^40 bytes, beyond 32 bits, so the expected value widens to uint64_t before
    // multiplying.
    for (const uint32_t mb : {1u, 100u, 1048576u}) {
        Options options;
        options.port = QStringLiteral("sim");
        options.trace = path;
        options.traceMaxMb = mb;
        QString error;
        const std::optional<OpenedPort> opened = OpenPort(options, error);
        ASSERT_TRUE(opened.has_value()) << error.toStdString();
        ASSERT_NE(opened->trace, nullptr);
        EXPECT_EQ(opened->trace->File().MaxBytes(), uint64_t{mb} * 1024 * 1024);
    }
    // With no option given, the limit is 100 MB.
    EXPECT_EQ(Options().traceMaxMb, 100u);
    QFile::remove(path);
}

class StartupTest : public FormFixture {
protected:
    void SetUp() override {
        // Set before FormFixture::SetUp because building the form already touches the port; 0xF5
        // is binary 1111 0101.
        port.data = 0xF5;  // D0 high, D1 low, D2 high; D3..D7 set
        FormFixture::SetUp();
    }
};

TEST_F(StartupTest, DrivesTheIdleLevelsOnceAndKeepsTheOtherBits) {
    using A = RecordingPort::Access;
    // Each line change is a read followed by a write of the modified byte: 0xF5 clears bit 0 to
    // 0xF4, sets bit 1 to 0xF6, then clears bit 2 to 0xF2.
    const std::vector<A> expected = {
        {false, LptDataPort, 0xF5}, {true, LptDataPort, 0xF4},  // CE (D0) low
        {false, LptDataPort, 0xF4}, {true, LptDataPort, 0xF6},  // CL (D1) high
        {false, LptDataPort, 0xF6}, {true, LptDataPort, 0xF2},  // DI (D2) low
    };
    // Only the first six accesses are compared, so later ones may follow without failing the test.
    ASSERT_GE(port.accesses.size(), expected.size());
    EXPECT_EQ(std::vector<A>(port.accesses.begin(), port.accesses.begin() + 6), expected);
    // The three line bits end as 010: CE low, CL high, DI low.
    EXPECT_EQ(port.data & 0x07, 0x02);
    // 0xF5 & 0xF8 is 0xF0, so the upper five bits are still what was preset.
    EXPECT_EQ(port.data & 0xF8, 0xF0);
}

TEST_F(StartupTest, WindowFrameMatchesItsDescription) {
    EXPECT_EQ(form->windowTitle(), "Программа управления синтезаторами частот LC72131 и LM7001 через LPT порт");
    EXPECT_EQ(form->size(), QSize(568, 488));
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);

    ASSERT_EQ(f().PageControl->count(), 3);
    EXPECT_EQ(f().PageControl->tabText(0), "LC72131");
    EXPECT_EQ(f().PageControl->tabText(1), "LM7001");
    EXPECT_EQ(f().PageControl->tabText(2), "Настройки");
    EXPECT_EQ(f().PageControl->currentWidget(), f().LC72131_TabSheet);
    EXPECT_EQ(f().Label16->text(), "Beta-версия!");
    EXPECT_EQ(f().LM_Send_BitBtn->text(), "Передать!");  // the LM7001 page has its controls

    // Every panel starts empty.
    for (int panel = 0; panel < PanelStatusBar::PanelCount; ++panel) {
        EXPECT_TRUE(f().StatusBar->panelText(panel).isEmpty());
    }
    EXPECT_EQ(form->Timer1->interval(), 100);
    EXPECT_EQ(form->Timer1->objectName(), "Timer1");
}

TEST_F(StartupTest, PortLineGroupsStartOnTheDefaultAssignment) {
    EXPECT_EQ(f().CE_RadioGroup->itemIndex(), 0);
    EXPECT_EQ(f().CL_RadioGroup->itemIndex(), 1);
    EXPECT_EQ(f().DI_RadioGroup->itemIndex(), 2);
    EXPECT_EQ(f().DO_RadioGroup->itemIndex(), 1);
    // DO reads a status line; index 1 selects "ACK".
    EXPECT_EQ(f().DO_RadioGroup->items(), (QStringList{"~BUSY", "ACK", "PE", "SLCT", "ERROR"}));
    EXPECT_EQ(f().CE_RadioGroup->items().size(), 8);
}

TEST_F(StartupTest, ControlsAreFoundByTheirNames) {
    for (const char* name : {"Divider_Edit", "CE_RadioGroup", "AutoSend_CheckBox", "Status_GroupBox", "Send_BitBtn",
                             "IF_MaskEdit", "X_Label", "StatusBar", "GroupBox5", "DivUp_SpeedButton"}) {
        // The name is printed on failure so the missing control is identified.
        EXPECT_NE(form->findChild<QWidget*>(name), nullptr) << name;
    }
    EXPECT_NE(form->findChild<QTimer*>("Timer1"), nullptr);
}

// Each list is written once, in lc72131/lists.h; the form's items must be exactly its texts.
template <typename List>
QStringList Texts(const List& list) {
    // Works for lists of plain strings and for lists of items with a text member.
    QStringList texts;
    for (const auto& item : list) {
        std::string_view text;
        // if constexpr discards the branch that does not apply, so items without .text still
        // compile.
        if constexpr (std::is_convertible_v<decltype(item), std::string_view>) {
            text = item;
        } else {
            text = item.text;
        }
        // A string_view need not end in a null, so its size is passed explicitly.
        texts << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    return texts;
}

// Collects the items in index order for comparison with a QStringList.
QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) {
        items << combo->itemText(i);
    }
    return items;
}

TEST_F(StartupTest, FormListsAreTheChipsListTexts) {
    using namespace lc72131;
    EXPECT_EQ(f().Mode_RadioGroup->items(), Texts(Modes));
    EXPECT_EQ(Items(f().Step_ComboBox), Texts(Steps));
    EXPECT_EQ(f().XTAL_RadioGroup->items(), Texts(Crystals));
    EXPECT_EQ(Items(f().GT_ComboBox), Texts(GateTimes));
    EXPECT_EQ(f().DOctrl_RadioGroup->items(), Texts(DoFunctions));
    EXPECT_EQ(f().UL_RadioGroup->items(), Texts(UnlockWidths));
    EXPECT_EQ(f().DZ_RadioGroup->items(), Texts(DeadZones));
    EXPECT_EQ(Items(f().BO1_ComboBox), Texts(Bo1Items));
    // BO2 to BO4 share one list while BO1 has its own.
    for (QComboBox* bo : {f().BO2_ComboBox, f().BO3_ComboBox, f().BO4_ComboBox}) {
        EXPECT_EQ(Items(bo), Texts(BoItems)) << bo->objectName().toStdString();
    }
    for (QComboBox* io : {f().IO1_ComboBox, f().IO2_ComboBox}) {
        EXPECT_EQ(Items(io), Texts(IoItems)) << io->objectName().toStdString();
    }
}

// A run without a window starts from the models as they are built; the window must start the same.
TEST_F(StartupTest, TheChipsModelsStartAsTheWindowDoes) {
    lc72131::Synthesizer& shown = form->Lc72131().Model();
    // Default-constructed, so each field below must match the window's model as first shown.
    const lc72131::Synthesizer built;
    EXPECT_EQ(shown.In1(0), built.In1(0));
    EXPECT_EQ(shown.In2(), built.In2());
    EXPECT_EQ(shown.tuner.intermediateKHz, built.tuner.intermediateKHz);
    EXPECT_EQ(shown.tuner.useIf, built.tuner.useIf);
    EXPECT_EQ(shown.tuner.inputMode, built.tuner.inputMode);
    EXPECT_EQ(shown.crystalKHz, built.crystalKHz);
    EXPECT_EQ(shown.useCrystal, built.useCrystal);
    EXPECT_EQ(shown.options.autoSend, built.options.autoSend);
    EXPECT_EQ(shown.options.monitor, built.options.monitor);
    EXPECT_EQ(shown.options.ifCounter, built.options.ifCounter);

    lm7001::Synthesizer& page = form->Lm7001().Model();
    const lm7001::Synthesizer start;
    EXPECT_EQ(page.Word(), start.Word());
    EXPECT_EQ(page.tuner.intermediateKHz, start.tuner.intermediateKHz);
    EXPECT_EQ(page.tuner.useIf, start.tuner.useIf);
    EXPECT_EQ(page.autoSend, start.autoSend);
}

}  // namespace
