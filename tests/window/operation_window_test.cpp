// Continuous operation in the real window: the interlocks of the three option boxes, clicked as a
// user would, and the 100 ms tick driven by hand against the simulated chip.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <optional>
#include <string>

#include "widgets/status_bar.h"
#include "form_fixture.h"
#include "operation_chip_window.h"

namespace {

// The three option check boxes whose handlers drive one another; Name gives each one's trace label
// and BoxOf its widget in the form.
enum class Box { ActivateIFC, AutoSend, MonitorOn };

const char* Name(Box box) {
    switch (box) {
        case Box::ActivateIFC: return "ActivateIFC";
        case Box::AutoSend: return "AutoSend";
        case Box::MonitorOn: return "MonitorOn";
    }
    // Not reached for any of the three enumerators; it gives the function a return on every path.
    return "?";
}

QCheckBox* BoxOf(Ui::MainForm& f, Box box) {
    switch (box) {
        case Box::ActivateIFC: return f.ActivateIFC_CheckBox;
        case Box::AutoSend: return f.AutoSend_CheckBox;
        case Box::MonitorOn: return f.MonitorOn_CheckBox;
    }
    return nullptr;
}

// Order matters: {MonitorOn, AutoSend} reaches Continuous with SavedMonitorOn true, while
// {AutoSend} alone reaches it with SavedMonitorOn false.
void ClickAll(Ui::MainForm& f, const std::vector<Box>& path) {
    for (const Box box : path) {
        BoxOf(f, box)->click();  // a user's click: toggles, then raises the handler; nothing if disabled
    }
}

// The four states the interlocks allow.
struct OptionState {
    const char* name;
    // Checked states of ActivateIFC, AutoSend and MonitorOn, in that order.
    bool ifCounter, autoSend, monitor;
    bool autoSendEnabled;      // AutoSend_CheckBox
    bool monitorGroupEnabled;  // MonitorOn_CheckBox, Send_BitBtn, M_Label1..M_Label3
};

// In these four rows the IF counter checks and locks both other boxes, and continuous sending
// checks monitoring and locks its group while AutoSend stays clickable.
const OptionState Idle{"Idle", false, false, false, true, true};
const OptionState Monitoring{"Monitoring", false, false, true, true, true};
const OptionState Continuous{"Continuous sending", false, true, true, true, false};
const OptionState IfCounter{"IF counter", true, true, true, false, false};

// ---------------------------------------------------------------------------------------------
// Interlocks

// What a handler saw of the locks as its box's toggled signal came out (after the handler, and
// after every handler nested in it, had run).
struct Raised {
    Box box;
    bool autoSendEnabled;
    bool monitorEnabled;
    bool ifcSettingsEnabled;  // GT_ComboBox stands for the six IF counter controls
    bool indicatorsEnabled;   // UpdInfo_Label stands for the five status indicators
    // The defaulted comparison lets whole cascades be compared at once; PrintTo makes gtest show a
    // mismatched entry by box name and flags.
    bool operator==(const Raised&) const = default;
    friend void PrintTo(const Raised& r, std::ostream* os) {
        *os << Name(r.box) << "{autoSend " << r.autoSendEnabled << ", monitor " << r.monitorEnabled << ", ifc "
            << r.ifcSettingsEnabled << ", indicators " << r.indicatorsEnabled << "}";
    }
};

class InterlockTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // Connected after the window's own handlers, so each entry is made once the handler and all
        // handlers nested in it have run: the recording is innermost first.
        for (const Box box : {Box::ActivateIFC, Box::AutoSend, Box::MonitorOn}) {
            // Using form as the receiver ties each connection to the window, so a rebuilt window
            // gets fresh connections from the next SetUp.
            QObject::connect(BoxOf(f(), box), &QCheckBox::toggled, form, [this, box](bool) {
                raised.push_back({box, f().AutoSend_CheckBox->isEnabled(), f().MonitorOn_CheckBox->isEnabled(),
                                  f().GT_ComboBox->isEnabled(), f().UpdInfo_Label->isEnabled()});
            });
        }
    }

    // Reverses the recording, which is innermost first, so index 0 is the box that was clicked.
    std::vector<Raised> OutermostFirst() const { return {raised.rbegin(), raised.rend()}; }

    std::vector<Box> HandlersOutermostFirst() const {
        std::vector<Box> boxes;
        for (const Raised& r : OutermostFirst()) {
            boxes.push_back(r.box);
        }
        return boxes;
    }

    // Checks the three boxes, the AutoSend lock, the monitor group lock, six IF counter controls
    // by enabled state and two more by visibility, and the five indicators that follow monitoring;
    // ActivateIFC must stay enabled in every state.
    void ExpectState(const OptionState& s) {
        SCOPED_TRACE(std::string("expected state ") + s.name);
        EXPECT_EQ(f().ActivateIFC_CheckBox->isChecked(), s.ifCounter);
        EXPECT_EQ(f().AutoSend_CheckBox->isChecked(), s.autoSend);
        EXPECT_EQ(f().MonitorOn_CheckBox->isChecked(), s.monitor);
        EXPECT_TRUE(f().ActivateIFC_CheckBox->isEnabled());
        EXPECT_EQ(f().AutoSend_CheckBox->isEnabled(), s.autoSendEnabled);
        for (QWidget* w : std::initializer_list<QWidget*>{f().MonitorOn_CheckBox, f().Send_BitBtn, f().M_Label1,
                                                          f().M_Label2, f().M_Label3}) {
            EXPECT_EQ(w->isEnabled(), s.monitorGroupEnabled) << w->objectName().toStdString();
        }
        for (QWidget* w : std::initializer_list<QWidget*>{f().GT_Label, f().GT_ComboBox, f().IFS_CheckBox,
                                                          f().IFC_Result_Label1, f().IFC_Freq_Label1,
                                                          f().IFC_Freq_Label3}) {
            EXPECT_EQ(w->isEnabled(), s.ifCounter) << w->objectName().toStdString();
        }
        EXPECT_EQ(!f().IFC_Result_Label2->isHidden(), s.ifCounter);
        EXPECT_EQ(!f().IFC_Freq_Label2->isHidden(), s.ifCounter);
        for (QWidget* w : std::initializer_list<QWidget*>{f().UpdInfo_Label, f().IO1_CheckBox, f().IO2_CheckBox,
                                                          f().PLL_CheckBox, f().DO_CheckBox}) {
            EXPECT_EQ(w->isEnabled(), s.monitor) << w->objectName().toStdString();
        }
    }

    // Filled by the toggled connections, innermost handler first; tests clear it just before the
    // click they examine.
    std::vector<Raised> raised;
};

struct Transition {
    const char* from;
    std::vector<Box> path;  // clicks from start-up that lead to the state and its saved values
    OptionState fromState;
    Box click;
    std::vector<Box> handlers;  // outermost first
    // Empty when the click must leave the saved value as it was; otherwise the value the click
    // must write.
    std::optional<bool> writesSavedAutoSend;
    std::optional<bool> writesSavedMonitorOn;
    OptionState to;
};

using B = Box;
// Each row names the start, the clicks that reach it from start-up, the click, the handlers raised
// outermost first, the saved values written and the end state. For example, from Idle a click on
// ActivateIFC raises its handler, which checks AutoSend, whose handler checks MonitorOn; false is
// saved for both and the window ends in IfCounter.
const std::vector<Transition>& AllTransitions() {
    // Built once on first use and kept for the rest of the run.
    static const std::vector<Transition> rows = {
        {"Idle", {}, Idle, B::MonitorOn, {B::MonitorOn}, {}, {}, Monitoring},
        {"Monitoring", {B::MonitorOn}, Monitoring, B::MonitorOn, {B::MonitorOn}, {}, {}, Idle},
        {"Idle", {}, Idle, B::AutoSend, {B::AutoSend, B::MonitorOn}, {}, false, Continuous},
        {"Monitoring", {B::MonitorOn}, Monitoring, B::AutoSend, {B::AutoSend}, {}, true, Continuous},
        {"Continuous, SavedMonitorOn false", {B::AutoSend}, Continuous, B::AutoSend, {B::AutoSend, B::MonitorOn}, {},
         {}, Idle},
        {"Continuous, SavedMonitorOn true", {B::MonitorOn, B::AutoSend}, Continuous, B::AutoSend, {B::AutoSend}, {},
         {}, Monitoring},
        {"Idle", {}, Idle, B::ActivateIFC, {B::ActivateIFC, B::AutoSend, B::MonitorOn}, false, false, IfCounter},
        {"Monitoring", {B::MonitorOn}, Monitoring, B::ActivateIFC, {B::ActivateIFC, B::AutoSend}, false, true,
         IfCounter},
        {"Continuous", {B::AutoSend}, Continuous, B::ActivateIFC, {B::ActivateIFC}, true, {}, IfCounter},
        {"IF counter, saved false/false", {B::ActivateIFC}, IfCounter, B::ActivateIFC,
         {B::ActivateIFC, B::AutoSend, B::MonitorOn}, {}, {}, Idle},
        {"IF counter, saved false/true", {B::MonitorOn, B::ActivateIFC}, IfCounter, B::ActivateIFC,
         {B::ActivateIFC, B::AutoSend}, {}, {}, Monitoring},
        {"IF counter, SavedAutoSend true", {B::AutoSend, B::ActivateIFC}, IfCounter, B::ActivateIFC, {B::ActivateIFC},
         {}, {}, Continuous},
    };
    return rows;
}

TEST_F(InterlockTest, EveryTransitionTheUserCanCause) {
    for (const Transition& t : AllTransitions()) {
        SCOPED_TRACE(std::string(t.from) + ", click " + Name(t.click));
        // TearDown then SetUp gives every row a fresh window, so one row's saved values cannot
        // leak into the next.
        TearDown();
        SetUp();
        ClickAll(f(), t.path);
        ExpectState(t.fromState);

        // A written value is first set to the opposite, so that the write shows.
        if (t.writesSavedAutoSend) {
            // For example, from Monitoring a click on AutoSend must write true to SavedMonitorOn,
            // so SavedMonitorOn is set to false here first.
            form->SavedAutoSend = !*t.writesSavedAutoSend;
        }
        if (t.writesSavedMonitorOn) {
            form->SavedMonitorOn = !*t.writesSavedMonitorOn;
        }
        // Taken after the forced values, so a row with no write expects the value held just before
        // the click.
        const bool savedAutoSendBefore = form->SavedAutoSend;
        const bool savedMonitorOnBefore = form->SavedMonitorOn;
        // Cleared so only the handlers raised by the one click under test are compared.
        raised.clear();

        BoxOf(f(), t.click)->click();

        EXPECT_EQ(HandlersOutermostFirst(), t.handlers);
        EXPECT_EQ(form->SavedAutoSend, t.writesSavedAutoSend.value_or(savedAutoSendBefore));
        EXPECT_EQ(form->SavedMonitorOn, t.writesSavedMonitorOn.value_or(savedMonitorOnBefore));
        ExpectState(t.to);
    }
}

TEST_F(InterlockTest, SwitchingAnOptionOnAndOffReturnsToWhereItStarted) {
    struct Start {
        std::vector<Box> path;
        OptionState state;
    };
    const Start starts[] = {{{}, Idle},
                            {{B::MonitorOn}, Monitoring},
                            {{B::AutoSend}, Continuous},
                            {{B::MonitorOn, B::AutoSend}, Continuous}};
    for (const Start& start : starts) {
        for (const Box option : {B::ActivateIFC, B::AutoSend}) {
            // From Continuous a first click on AutoSend would switch sending off rather than on,
            // so those starts try only ActivateIFC.
            if (option == B::AutoSend && start.state.autoSend) {
                continue;
            }
            SCOPED_TRACE(std::string(start.state.name) + " after " + std::to_string(start.path.size()) +
                         " clicks, option " + Name(option));
            TearDown();
            SetUp();
            ClickAll(f(), start.path);
            // The option on, then off again; the window must come back to the start's state, and
            // the saved values must survive too, as the AutoSend click below shows for the
            // two-click path.
            ClickAll(f(), {option, option});
            ExpectState(start.state);
            if (start.path.size() == 2) {
                // Monitoring was on before continuous sending: it comes back when that goes off.
                f().AutoSend_CheckBox->click();
                ExpectState(Monitoring);
            }
        }
    }
}

TEST_F(InterlockTest, IfCounterCascadeOnAndOffFromIdle) {
    f().ActivateIFC_CheckBox->click();
    // AutoSend_CheckBox is set before it is locked; MonitorOn_CheckBox is locked before it is set.
    // The IF counter controls are enabled before anything below runs, the indicators by the innermost handler.
    EXPECT_EQ(OutermostFirst(), (std::vector<Raised>{{B::ActivateIFC, false, false, true, true},
                                                     {B::AutoSend, true, false, true, true},
                                                     {B::MonitorOn, true, false, true, true}}));
    ExpectState(IfCounter);
    EXPECT_TRUE(f().Status_Label->isHidden());
    // Both are false because the cascade saved them from Idle, where both boxes were unchecked.
    EXPECT_FALSE(form->SavedAutoSend);
    EXPECT_FALSE(form->SavedMonitorOn);

    raised.clear();
    f().ActivateIFC_CheckBox->click();
    // AutoSend_CheckBox is unlocked only after it is restored; MonitorOn_CheckBox before.
    EXPECT_EQ(OutermostFirst(), (std::vector<Raised>{{B::ActivateIFC, true, true, false, false},
                                                     {B::AutoSend, false, true, false, false},
                                                     {B::MonitorOn, false, true, false, false}}));
    ExpectState(Idle);
    EXPECT_TRUE(f().Status_Label->isHidden());
}

// Locked widgets are clicked directly; click() on a disabled button does nothing, so no handler
// may run and the port may see no access.
TEST_F(InterlockTest, LockedBoxesTakeNoClicks) {
    struct Row {
        std::vector<Box> path;
        OptionState state;
        std::vector<QAbstractButton*> locked;
    };
    const Row rows[] = {{{B::ActivateIFC}, IfCounter, {f().AutoSend_CheckBox, f().MonitorOn_CheckBox, f().Send_BitBtn}},
                        {{B::AutoSend}, Continuous, {f().MonitorOn_CheckBox, f().Send_BitBtn}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state.name);
        f().ActivateIFC_CheckBox->setChecked(false);  // back to Idle through the handlers
        f().AutoSend_CheckBox->setChecked(false);
        f().MonitorOn_CheckBox->setChecked(false);
        ExpectState(Idle);
        ClickAll(f(), row.path);
        // Counted after the path's own clicks, which may reach the port, so only accesses made by
        // the locked clicks would show.
        const size_t accesses = port.accesses.size();
        raised.clear();
        for (QAbstractButton* button : row.locked) {
            button->click();
        }
        EXPECT_TRUE(raised.empty());
        EXPECT_EQ(port.accesses.size(), accesses) << "the Send button sent";
        ExpectState(row.state);
    }
}

// Status_Label is shown before each click; a click that turns monitoring on or off must hide it,
// and a click that leaves monitoring as it was must leave it shown.
TEST_F(InterlockTest, EveryMonitoringSwitchHidesTheLinkWarning) {
    struct Row {
        const char* what;
        std::vector<Box> path;
        Box click;
        bool hidden;
    };
    const Row rows[] = {
        {"monitoring on", {}, B::MonitorOn, true},
        {"monitoring off", {B::MonitorOn}, B::MonitorOn, true},
        {"continuous sending on from Idle", {}, B::AutoSend, true},
        {"continuous sending off to Idle", {B::AutoSend}, B::AutoSend, true},
        {"IF counter on from Idle", {}, B::ActivateIFC, true},
        {"IF counter off to Idle", {B::ActivateIFC}, B::ActivateIFC, true},
        // Monitoring stays as it was: no switch, the warning stays.
        {"continuous sending on from Monitoring", {B::MonitorOn}, B::AutoSend, false},
        {"IF counter on from Continuous", {B::AutoSend}, B::ActivateIFC, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        ClickAll(f(), row.path);
        f().Status_Label->setVisible(true);  // as a read of a silent chip leaves it
        BoxOf(f(), row.click)->click();
        EXPECT_EQ(f().Status_Label->isHidden(), row.hidden);
    }
}

// Compares each widget the option handlers touch with a second copy of the form set up on a plain
// widget, so the window's start-up must leave enabled, hidden and checked states as the form gives
// them.
TEST_F(InterlockTest, StartUpLeavesTheOptionsAsTheFormDescribesThem) {
    // The controls the option handlers touch are as the form describes them.
    QWidget plain;
    Ui::MainForm fromForm;
    fromForm.setupUi(&plain);
    for (const char* name : {"ActivateIFC_CheckBox", "AutoSend_CheckBox", "MonitorOn_CheckBox", "Send_BitBtn",
                             "M_Label1", "M_Label2", "M_Label3", "GT_Label", "GT_ComboBox", "IFS_CheckBox",
                             "IFC_Result_Label1", "IFC_Result_Label2", "IFC_Freq_Label1", "IFC_Freq_Label2",
                             "IFC_Freq_Label3", "UpdInfo_Label", "IO1_CheckBox", "IO2_CheckBox", "PLL_CheckBox",
                             "DO_CheckBox", "Status_Label", "X_Label"}) {
        SCOPED_TRACE(name);
        const QWidget* built = form->findChild<QWidget*>(name);
        const QWidget* wanted = plain.findChild<QWidget*>(name);
        // ASSERT stops this row at once, since the checks below would dereference a null pointer.
        ASSERT_NE(built, nullptr);
        ASSERT_NE(wanted, nullptr);
        EXPECT_EQ(built->isEnabled(), wanted->isEnabled());
        EXPECT_EQ(built->isHidden(), wanted->isHidden());
        if (const auto* box = qobject_cast<const QCheckBox*>(built)) {
            EXPECT_EQ(box->isChecked(), qobject_cast<const QCheckBox*>(wanted)->isChecked());
        }
    }
    ExpectState(Idle);
    EXPECT_FALSE(form->SavedAutoSend);
    EXPECT_FALSE(form->SavedMonitorOn);

    // The constructor's last step, made once more on a window in the start-up state: monitoring
    // is set to what it already is, so its handler is not raised.
    f().Status_Label->setVisible(true);
    form->AutoSend_CheckBoxClick();
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(f().Status_Label->isHidden());
    ExpectState(Idle);
}

// ---------------------------------------------------------------------------------------------
// The periodic cycle on the simulated chip

const QString Reading = "Чтение";
const QString Writing = "Запись";
// Panel 2 shows ContinuousText in continuous sending and IF counter mode and OnDemandText in Idle
// and Monitoring.
const QString ContinuousText = " Производится постоянная передача данных в микросхему";
const QString OnDemandText = " Передача данных происходит только при нажатии кнопки \"Передать\"";

struct TickRow {
    int frames;                        // control frames that reached the chip
    std::optional<bool> lastCounterStart;  // CTE of the last IN1, when frames were sent
    // Whether the tick read the status register at least once; the count is not checked.
    bool reads;
    QString panel0, panel1, panel2;
    // The spinner caption after the tick.
    QString xLabel;
};

struct CycleRun {
    const char* name;
    std::vector<Box> path;
    std::vector<TickRow> ticks;  // the first four ticks after start-up
};

// In IF counter mode the ticks alternate: odd ticks send four frames with CTE set, starting a
// count, and even ticks only read. Continuous sending sends two frames with CTE clear and reads on
// every tick. Every run but Idle shows the caption -, |, |, / over its first four ticks; Idle
// keeps "-".
const std::vector<CycleRun>& FirstFourTicks() {
    static const std::vector<CycleRun> runs = {
        {"Idle",
         {},
         {{0, {}, false, "", "", OnDemandText, "-"},
          {0, {}, false, "", "", OnDemandText, "-"},
          {0, {}, false, "", "", OnDemandText, "-"},
          {0, {}, false, "", "", OnDemandText, "-"}}},
        {"Monitoring",
         {B::MonitorOn},
         {{0, {}, true, Reading, "", OnDemandText, "-"},
          {0, {}, true, Reading, "", OnDemandText, "|"},
          {0, {}, true, Reading, "", OnDemandText, "|"},
          {0, {}, true, Reading, "", OnDemandText, "/"}}},
        {"Continuous sending",
         {B::AutoSend},
         {{2, false, true, Reading, Writing, ContinuousText, "-"},
          {2, false, true, Reading, Writing, ContinuousText, "|"},
          {2, false, true, Reading, Writing, ContinuousText, "|"},
          {2, false, true, Reading, Writing, ContinuousText, "/"}}},
        {"IF counter",
         {B::ActivateIFC},
         {{4, true, false, "", Writing, ContinuousText, "-"},
          {0, {}, true, Reading, "", ContinuousText, "|"},
          {4, true, false, "", Writing, ContinuousText, "|"},
          {0, {}, true, Reading, "", ContinuousText, "/"}}},
    };
    return runs;
}

class CycleTest : public OperationChipWindow {
protected:
    // Panels as a transfer outside the cycle or an earlier tick may have left them.
    void DirtyPanels() {
        for (int panel = 0; panel < PanelStatusBar::PanelCount; ++panel) {
            // Every panel is made stale, so an empty expected text proves the tick cleared it.
            f().StatusBar->setPanelText(panel, QStringLiteral("stale"));
        }
    }

    std::vector<QString> Panels() {
        return {f().StatusBar->panelText(0), f().StatusBar->panelText(1), f().StatusBar->panelText(2)};
    }
};

TEST_F(CycleTest, FirstFourTicksOfEachState) {
    for (const CycleRun& run : FirstFourTicks()) {
        SCOPED_TRACE(run.name);
        TearDown();
        SetUp();
        ClickAll(f(), run.path);
        bool timerRanDuringWork = false;
        // Records whether Timer1 was active at any port access; the run requires it never was,
        // while the check after each tick requires it active again.
        port.onAccess = [&] { timerRanDuringWork |= form->Timer1->isActive(); };
        for (size_t i = 0; i < run.ticks.size(); ++i) {
            SCOPED_TRACE("tick " + std::to_string(i + 1));
            const TickRow& want = run.ticks[i];
            const int frames = chip.FramesReceived();
            const int reads = port.statusReads;
            DirtyPanels();
            // Started before each tick so the check after it shows the tick itself left the timer
            // running.
            form->Timer1->start();
            Tick();
            EXPECT_EQ(chip.FramesReceived() - frames, want.frames);
            if (want.lastCounterStart) {
                // Checked only on ticks that send, since In1 keeps the last frame sent.
                EXPECT_EQ((chip.In1() & In1CounterStartBit) != 0, *want.lastCounterStart);
            }
            EXPECT_EQ(port.statusReads > reads, want.reads);
            EXPECT_EQ(Panels(), (std::vector<QString>{want.panel0, want.panel1, want.panel2}));
            EXPECT_EQ(f().X_Label->text(), want.xLabel);
            EXPECT_TRUE(form->Timer1->isActive());
        }
        EXPECT_FALSE(timerRanDuringWork);
        port.onAccess = nullptr;
        // Checked once per run, after all four ticks.
        EXPECT_EQ(chip.ProtocolErrors(), std::vector<std::string>{});
    }
}

TEST_F(CycleTest, IfCounterMeasuresWithinTwoTicksAndKeepsAlternating) {
    f().ActivateIFC_CheckBox->click();
    // This tick starts a count; Tick then moves the count clock by 100 ms, so the next tick reads
    // a finished count.
    Tick();
    EXPECT_EQ(f().IFC_Result_Label2->text(), "---");  // nothing read yet
    Tick();
    EXPECT_EQ(f().IFC_Result_Label2->text(), "684800");  // 10700 kHz over the 64 ms gate
    // The frequency is the count over the gate: 684800 / 64 = 10700.
    EXPECT_EQ(f().IFC_Freq_Label2->text(), "10700");
    EXPECT_TRUE(f().PLL_CheckBox->isChecked());

    // The next count sees a new input: it shows at the next read, never before.
    chip.SetIfInputKHz(455);
    // Panels 0 and 1 after a tick that starts a count and after one that reads.
    const QString panelsStart[] = {"", Writing};
    const QString panelsRead[] = {Reading, ""};
    for (int tick = 0; tick < 6; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick + 3));
        // Tick 3 starts a count, tick 4 reads it, and so on alternately.
        const bool reads = tick % 2 == 1;
        Tick();
        const QString* panels = reads ? panelsRead : panelsStart;
        EXPECT_EQ(f().StatusBar->panelText(0), panels[0]);
        EXPECT_EQ(f().StatusBar->panelText(1), panels[1]);
        // On tick 3 the count that sees 455 has only started, so 10700 stays; from tick 4 every
        // label shows 455, the starting ticks keeping the last reading.
        EXPECT_EQ(f().IFC_Freq_Label2->text(), reads ? "455" : tick == 0 ? "10700" : "455");
    }
    EXPECT_EQ(chip.ProtocolErrors(), std::vector<std::string>{});
}

// Only the LC72131 page runs the cycle: on the setup and LM7001 pages a tick touches no port,
// clears panels 0 and 1, and keeps the spinner and the counter phase, so coming back resumes at
// the same phase.
TEST_F(CycleTest, OtherPagesStopTheCycleWhereItIs) {
    f().ActivateIFC_CheckBox->click();
    Tick();  // starts a count: the next IF counter tick reads
    Tick();
    Tick();
    const int32_t spinner = form->SpinnerTick;
    const int32_t phase = form->CounterPhase;
    const QString caption = f().X_Label->text();
    // After start, read and start again, phase 1 is the one whose next tick reads, as the return
    // to the LC72131 page below shows.
    ASSERT_EQ(phase, 1);

    for (QWidget* page : {f().Setup_TabSheet, f().LM7001_TabSheet}) {
        SCOPED_TRACE(page->objectName().toStdString());
        f().PageControl->setCurrentWidget(page);
        int accesses = 0;
        port.onAccess = [&] { ++accesses; };
        DirtyPanels();
        form->Timer1->start();
        // The count clock still moves, but the check after the return shows the phase did not.
        Tick();
        port.onAccess = nullptr;
        EXPECT_EQ(accesses, 0);
        // The LM7001 page tells its own sending mode; it sends only when asked to.
        const QString third = page == f().LM7001_TabSheet ? OnDemandText : QString();
        EXPECT_EQ(Panels(), (std::vector<QString>{"", "", third}));
        EXPECT_EQ(f().X_Label->text(), caption);
        EXPECT_EQ(form->SpinnerTick, spinner);
        EXPECT_EQ(form->CounterPhase, phase);
        EXPECT_TRUE(form->Timer1->isActive());
    }

    f().PageControl->setCurrentWidget(f().LC72131_TabSheet);
    const int frames = chip.FramesReceived();
    Tick();
    EXPECT_EQ(chip.FramesReceived(), frames);  // the phase went on where it stopped: a read
    EXPECT_EQ(f().StatusBar->panelText(0), Reading);
}

// Switching the IF counter off after a start leaves CounterPhase as it was, so the first tick
// after switching it back on reads instead of starting a count.
TEST_F(CycleTest, IfCounterSwitchedOffAfterAStartReadsFirstWhenBackOn) {
    f().ActivateIFC_CheckBox->click();
    Tick();
    f().ActivateIFC_CheckBox->click();
    Tick();  // Idle: the phase stays
    f().ActivateIFC_CheckBox->click();
    const int frames = chip.FramesReceived();
    Tick();
    EXPECT_EQ(chip.FramesReceived(), frames);
    EXPECT_EQ(f().StatusBar->panelText(0), Reading);
    EXPECT_EQ(f().StatusBar->panelText(1), "");
}

// The warning box's own message loop keeps delivering ticks: continuous sending goes on while it is open.
TEST_F(CycleTest, SendingGoesOnWhileAWarningIsOpen) {
    // Three ticks of two frames each: the box is closed once six frames have come since it opened,
    // or after 60 s if they have not.
    constexpr int TicksWhileOpen = 3;
    f().AutoSend_CheckBox->click();
    SetMessagePresenter({});  // the real modal box
    const int framesBefore = chip.FramesReceived();
    QString shownText;
    int framesWhenClosed = -1;

    // Polls every 10 ms for the modal box, which exists only while Divider_EditExit is blocked
    // inside it.
    QTimer closer;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        if (chip.FramesReceived() >= framesBefore + 2 * TicksWhileOpen || waited.elapsed() > 60000) {
            shownText = box->text();
            framesWhenClosed = chip.FramesReceived();
            box->accept();
        }
    });
    closer.start(10);

    f().Divider_Edit->setText("1");  // below the mode's limit: a warning
    form->Timer1->start();
    // Returns only once the box is accepted; Timer1 runs meanwhile, so its ticks reach the window
    // through the box's own loop.
    form->Divider_EditExit();
    form->Timer1->stop();
    closer.stop();

    EXPECT_EQ(shownText, "Внимание! Недопустимое значение делителя!");
    EXPECT_GE(framesWhenClosed, framesBefore + 2 * TicksWhileOpen);
    EXPECT_EQ((framesWhenClosed - framesBefore) % 2, 0);  // both frames of every send
    EXPECT_EQ(chip.ProtocolErrors(), std::vector<std::string>{});
}

}  // namespace
