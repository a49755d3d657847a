// The chip side of the real window, end to end: the window's settings go out over the bus into the
// simulated chip, and its answer comes back into the indicators and the IF counter readout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "window/main_form.h"
#include "widgets/message_box.h"
#include "widgets/radio_group.h"
#include "widgets/status_bar.h"
#include "bus/absent_port.h"
#include "bus/lpt_port.h"
#include "bus/serial_bus.h"
#include "lc72131/chip_model.h"
#include "lc72131/simulated_chip.h"
#include "support/test_data.h"
#include "support/window_test.h"
#include "ui_main_form.h"

namespace {

using namespace std::chrono_literals;

constexpr uint32_t StartIn1 = StartUpIn1;
constexpr uint32_t StartIn2 = StartUpIn2;

// A tenth of the program's delay still keeps line changes microseconds apart, well above the chip's
// 0.75 us minimum, which the simulated chip checks on the real clock.
constexpr uint32_t QuickDelayCount = BusDelayCount / 10;

constexpr int Gate4ms = 0, Gate64ms = 3;
constexpr int StepOf1kHz = 11;
constexpr int DoOpen = 0, DoLock = 1, DoEndUc = 2, DoIo1 = 3, DoIo2 = 4;
constexpr int PinInput = 0, PinOpen = 1, PinLow = 2;

// A window built on the simulated chip, whose IF counter runs on a clock the test moves by hand.
class ChipWindowTest : public WindowTest {
protected:
    void SetUp() override {
        BuildWindow(chip);
        form->SetBusDelayCountForTesting(QuickDelayCount);
        ShowActive();
    }

    void TearDown() override {
        WindowTest::TearDown();
        EXPECT_TRUE(messages.empty()) << messages.front().second.toStdString();
        EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
        EXPECT_EQ(chip.ProtocolErrors(), std::vector<std::string>{});
    }

    void ClickSend() { QTest::mouseClick(f().Send_BitBtn, Qt::LeftButton); }

    // Sends the settings and reads the answer, as one tick of continuous sending does.
    void SendAndRead() {
        form->SendControlData(0);
        form->ReadStatusData();
    }

    // The periodic cycle's counter start: a pair without, then a pair with the start bit.
    void StartCount() {
        form->SendControlData(0);
        form->SendControlData(1);
    }

    void PassTheGate(int gtIndex) {
        const auto gate = static_cast<lc72131::GateTime>(gtIndex);
        countNow += lc72131::IfCounter::WaitBeforeGate(gate) + lc72131::IfCounter::GateLength(gate) + 1ms;
    }

    QString Panel(int panel) { return f().StatusBar->panelText(panel); }

    std::chrono::nanoseconds countNow{1s};
    SimulatedChip chip{[this] { return countNow; }};
    AbsentPort absentPort;
};

TEST_F(ChipWindowTest, SendButtonAndReadAtTheProgramsOwnBusSpeed) {
    form->SetBusDelayCountForTesting(BusDelayCount);
    EXPECT_EQ(f().Send_BitBtn->text(), "Передать!");

    ClickSend();
    EXPECT_EQ(chip.FramesReceived(), 2);
    EXPECT_EQ(chip.In1(), StartIn1);  // start bit clear
    EXPECT_EQ(chip.In2(), StartIn2);
    EXPECT_EQ(Panel(0), "");
    EXPECT_EQ(Panel(1), "Запись");
    EXPECT_EQ(Panel(2), "");

    form->ReadStatusData();
    EXPECT_EQ(Panel(0), "Чтение");
    EXPECT_TRUE(f().PLL_CheckBox->isChecked());
    EXPECT_TRUE(f().Status_Label->isHidden());
    EXPECT_EQ(f().IFC_Result_Label2->text(), "0");  // no count was started
}

// One setting changed from the start-up state, and the two frames the chip then receives.
struct FrameCase {
    const char* name;
    std::function<void(Ui::MainForm&)> change;
    uint32_t in1;
    uint32_t in2;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class ChipWindowFrameTest : public ChipWindowTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ChipWindowFrameTest, ChangedSettingArrivesWithTheNextSend) {
    GetParam().change(f());
    ClickSend();
    EXPECT_EQ(chip.FramesReceived(), 2);
    EXPECT_EQ(chip.In1(), GetParam().in1) << std::hex << chip.In1();
    EXPECT_EQ(chip.In2(), GetParam().in2) << std::hex << chip.In2();
}

auto ComboItem(QComboBox* Ui::MainForm::*combo, int index) {
    return [combo, index](Ui::MainForm& f) { (f.*combo)->setCurrentIndex(index); };
}
auto RadioItem(RadioGroup* Ui::MainForm::*group, int index) {
    return [group, index](Ui::MainForm& f) { (f.*group)->setItemIndex(index); };
}
auto Check(QCheckBox* Ui::MainForm::*box) {
    return [box](Ui::MainForm& f) { (f.*box)->setChecked(true); };
}

using F = Ui::MainForm;

INSTANTIATE_TEST_SUITE_P(
    EverySetting, ChipWindowFrameTest,
    ::testing::Values(
        FrameCase{"Unchanged", [](F&) {}, StartIn1, StartIn2},
        FrameCase{"ModeAmin2to40", RadioItem(&F::Mode_RadioGroup, 1), 0x4903E8, StartIn2},
        // The chip reads this mode's divider from P4..P15.
        FrameCase{"ModeAmin05to10", RadioItem(&F::Mode_RadioGroup, 2), 0x483E80, StartIn2},
        FrameCase{"Step100", ComboItem(&F::Step_ComboBox, 0), 0x0A03E8, StartIn2},
        FrameCase{"Step15", ComboItem(&F::Step_ComboBox, 3), 0xDA03E8, StartIn2},
        FrameCase{"Step1", ComboItem(&F::Step_ComboBox, StepOf1kHz), 0xBA03E8, StartIn2},
        FrameCase{"Crystal4500", RadioItem(&F::XTAL_RadioGroup, 0), 0x4203E8, StartIn2},
        FrameCase{"Bo1Low", ComboItem(&F::BO1_ComboBox, 1), StartIn1, 0x132210},
        FrameCase{"Bo1EightHz", ComboItem(&F::BO1_ComboBox, 2), StartIn1, 0x172210},
        FrameCase{"Bo2Low", ComboItem(&F::BO2_ComboBox, 1), StartIn1, 0x132220},
        FrameCase{"Bo3Low", ComboItem(&F::BO3_ComboBox, 1), StartIn1, 0x132240},
        FrameCase{"Bo4Low", ComboItem(&F::BO4_ComboBox, 1), StartIn1, 0x132280},
        FrameCase{"Io1Open", ComboItem(&F::IO1_ComboBox, PinOpen), StartIn1, 0x132201},
        FrameCase{"Io1Low", ComboItem(&F::IO1_ComboBox, PinLow), StartIn1, 0x132205},
        FrameCase{"Io2Open", ComboItem(&F::IO2_ComboBox, PinOpen), StartIn1, 0x132202},
        FrameCase{"Io2Low", ComboItem(&F::IO2_ComboBox, PinLow), StartIn1, 0x13220A},
        FrameCase{"DoOpen", RadioItem(&F::DOctrl_RadioGroup, DoOpen), StartIn1, 0x132000},
        FrameCase{"DoEndUc", RadioItem(&F::DOctrl_RadioGroup, DoEndUc), StartIn1, 0x132400},
        FrameCase{"DoIo1", RadioItem(&F::DOctrl_RadioGroup, DoIo1), StartIn1, 0x132A00},
        FrameCase{"DoIo2", RadioItem(&F::DOctrl_RadioGroup, DoIo2), StartIn1, 0x132C00},
        FrameCase{"UnlockOff", RadioItem(&F::UL_RadioGroup, 0), StartIn1, 0x130200},
        FrameCase{"Unlock0", RadioItem(&F::UL_RadioGroup, 1), StartIn1, 0x131200},
        FrameCase{"Unlock111", RadioItem(&F::UL_RadioGroup, 3), StartIn1, 0x133200},
        FrameCase{"DeadZoneB", RadioItem(&F::DZ_RadioGroup, 1), StartIn1, 0x136200},
        FrameCase{"DeadZoneD", RadioItem(&F::DZ_RadioGroup, 3), StartIn1, 0x13E200},
        FrameCase{"DeadlockClear", Check(&F::DeadLockClear_CheckBox), StartIn1, 0x1B2200},
        // The two counter settings count while disabled.
        FrameCase{"Gate4ms", ComboItem(&F::GT_ComboBox, Gate4ms), StartIn1, 0x102200},
        FrameCase{"Gate32ms", ComboItem(&F::GT_ComboBox, 2), StartIn1, 0x122200},
        FrameCase{"ReducedSensitivity", Check(&F::IFS_CheckBox), StartIn1, 0x032200}),
    [](const ::testing::TestParamInfo<FrameCase>& param) { return std::string(param.param.name); });

TEST_F(ChipWindowTest, DividerGoesOutInEveryModeAtItsPlace) {
    form->Divider = 4095;
    f().Mode_RadioGroup->setItemIndex(2);
    ClickSend();
    EXPECT_EQ(chip.In1() & 0xFFFFu, 0xFFF0u);
    f().Mode_RadioGroup->setItemIndex(1);
    form->Divider = 65535;
    ClickSend();
    EXPECT_EQ(chip.In1() & 0xFFFFu, 0xFFFFu);
    EXPECT_EQ(chip.FramesReceived(), 4);
}

TEST_F(ChipWindowTest, ReadingWritesOnlyTheFirstPanelAndShowsTheLock) {
    ClickSend();
    f().StatusBar->setPanelText(2, "mode");
    f().Status_Label->show();  // a left-over warning goes when the chip answers properly

    form->ReadStatusData();
    EXPECT_EQ(Panel(0), "Чтение");
    EXPECT_EQ(Panel(1), "Запись");
    EXPECT_EQ(Panel(2), "mode");
    EXPECT_TRUE(f().PLL_CheckBox->isChecked());
    EXPECT_TRUE(f().Status_Label->isHidden());

    // 2 x 1000 x 1 kHz lies below the FM input range; deadlock clear holds the loop open too.
    f().Step_ComboBox->setCurrentIndex(StepOf1kHz);
    SendAndRead();
    EXPECT_FALSE(f().PLL_CheckBox->isChecked());
    f().Step_ComboBox->setCurrentIndex(4);
    SendAndRead();
    EXPECT_TRUE(f().PLL_CheckBox->isChecked());
    f().DeadLockClear_CheckBox->setChecked(true);
    SendAndRead();
    EXPECT_FALSE(f().PLL_CheckBox->isChecked());
}

TEST_F(ChipWindowTest, PinIndicatorsShowTheLevelOnEachPin) {
    struct Case {
        int item;
        bool applied;
        bool shown;
    };
    const Case cases[] = {
        {PinInput, true, true}, {PinInput, false, false},  // an input reads what is applied
        {PinOpen, false, true},                            // an open output floats high
        {PinLow, true, false},                             // a low output pulls the pin down
    };
    for (const Case& c : cases) {
        for (int pin = 1; pin <= 2; ++pin) {
            const int other = 3 - pin;
            (pin == 1 ? f().IO1_ComboBox : f().IO2_ComboBox)->setCurrentIndex(c.item);
            (other == 1 ? f().IO1_ComboBox : f().IO2_ComboBox)->setCurrentIndex(PinInput);
            chip.SetIoPinInput(pin, c.applied);
            chip.SetIoPinInput(other, !c.shown);
            SendAndRead();
            QCheckBox* box = pin == 1 ? f().IO1_CheckBox : f().IO2_CheckBox;
            QCheckBox* otherBox = other == 1 ? f().IO1_CheckBox : f().IO2_CheckBox;
            EXPECT_EQ(box->isChecked(), c.shown) << "IO" << pin << " item " << c.item << " applied " << c.applied;
            EXPECT_EQ(otherBox->isChecked(), !c.shown) << "IO" << other;
        }
    }
}

TEST_F(ChipWindowTest, PortThatReadsAllOnesLightsEveryIndicatorAndTheWarning) {
    InstallPortIo(absentPort);
    const char* expectedKHz[] = {"262143", "131071", "32767", "16383"};
    for (int gt = Gate64ms; gt >= Gate4ms; --gt) {
        f().GT_ComboBox->setCurrentIndex(gt);
        form->ReadStatusData();
        EXPECT_TRUE(f().IO1_CheckBox->isChecked());
        EXPECT_TRUE(f().IO2_CheckBox->isChecked());
        EXPECT_TRUE(f().PLL_CheckBox->isChecked());
        EXPECT_TRUE(f().DO_CheckBox->isChecked());
        EXPECT_FALSE(f().Status_Label->isHidden());
        EXPECT_EQ(f().Status_Label->text(), "НЕТ СВЯЗИ?");
        EXPECT_EQ(f().IFC_Result_Label2->text(), "1048575");
        EXPECT_EQ(f().IFC_Freq_Label2->text(), expectedKHz[gt]) << "gate index " << gt;
    }

    InstallPortIo(chip);
    SendAndRead();
    EXPECT_TRUE(f().Status_Label->isHidden());
    EXPECT_EQ(f().IFC_Result_Label2->text(), "0");
    EXPECT_EQ(f().IFC_Freq_Label2->text(), "0");
}

TEST_F(ChipWindowTest, CountedIntermediateFrequencyReadsTheSameWithEveryGateTime) {
    chip.SetIfInputKHz(10700);
    const char* counts[] = {"42800", "85600", "342400", "684800"};
    for (int gt = Gate4ms; gt <= Gate64ms; ++gt) {
        f().GT_ComboBox->setCurrentIndex(gt);
        StartCount();
        form->ReadStatusData();
        EXPECT_EQ(f().IFC_Result_Label2->text(), "0") << "read before the gate opened, gate index " << gt;
        PassTheGate(gt);
        form->ReadStatusData();
        EXPECT_EQ(f().IFC_Result_Label2->text(), counts[gt]);
        EXPECT_EQ(f().IFC_Freq_Label2->text(), "10700") << "gate index " << gt;
    }
    EXPECT_EQ(chip.In1(), StartIn1 | 1u << 18);  // the last frame carried the start bit
}

TEST_F(ChipWindowTest, ReadoutDividesByTheGateTimeSelectedWhenReading) {
    chip.SetIfInputKHz(10700);
    StartCount();  // counts over 64 ms
    PassTheGate(Gate64ms);
    form->ReadStatusData();
    EXPECT_EQ(f().IFC_Freq_Label2->text(), "10700");

    f().GT_ComboBox->setCurrentIndex(Gate4ms);
    EXPECT_EQ(f().IFC_Freq_Label2->text(), "10700");  // the choice alone changes nothing
    form->ReadStatusData();
    EXPECT_EQ(f().IFC_Result_Label2->text(), "684800");
    EXPECT_EQ(f().IFC_Freq_Label2->text(), "171200");
}

TEST_F(ChipWindowTest, ReadoutIsKeptWhileHiddenAndShownWhenTheCounterIsSwitchedOn) {
    chip.SetIfInputKHz(455);
    f().GT_ComboBox->setCurrentIndex(Gate4ms);
    StartCount();
    PassTheGate(Gate4ms);
    form->ReadStatusData();
    EXPECT_TRUE(f().IFC_Freq_Label2->isHidden());
    EXPECT_EQ(f().IFC_Freq_Label2->text(), "455");

    QTest::mouseClick(f().ActivateIFC_CheckBox, Qt::LeftButton);
    ASSERT_TRUE(f().ActivateIFC_CheckBox->isChecked());
    EXPECT_TRUE(f().IFC_Freq_Label2->isVisible());
    EXPECT_TRUE(f().IFC_Result_Label2->isVisible());
    EXPECT_EQ(f().IFC_Result_Label2->text(), "1820");
    EXPECT_EQ(f().IFC_Freq_Label2->text(), "455");
}

TEST_F(ChipWindowTest, DoIndicatorFollowsTheDoPinAfterTheTransfer) {
    struct Case {
        const char* what;
        int doMode;
        std::function<void()> setUp;
        bool high;
    };
    const Case cases[] = {
        {"open drain, pulled up", DoOpen, [] {}, true},
        {"locked", DoLock, [] {}, true},
        {"unlocked", DoLock, [this] { f().Step_ComboBox->setCurrentIndex(StepOf1kHz); }, false},
        {"IO1 driven low", DoIo1, [this] { f().IO1_ComboBox->setCurrentIndex(PinLow); }, false},
        {"IO1 open", DoIo1, [this] { f().IO1_ComboBox->setCurrentIndex(PinOpen); }, true},
        {"IO2 input held low", DoIo2, [this] { chip.SetIoPinInput(2, false); }, false},
    };
    for (const Case& c : cases) {
        f().DOctrl_RadioGroup->setItemIndex(c.doMode);
        c.setUp();
        SendAndRead();
        EXPECT_EQ(f().DO_CheckBox->isChecked(), c.high) << c.what;
        // back to the start-up settings for the next case
        f().Step_ComboBox->setCurrentIndex(4);
        f().IO1_ComboBox->setCurrentIndex(PinInput);
        chip.SetIoPinInput(2, true);
    }
}

TEST_F(ChipWindowTest, DoIndicatorShowsTheEndOfTheCountNotAFrameBit) {
    f().DOctrl_RadioGroup->setItemIndex(DoEndUc);
    f().GT_ComboBox->setCurrentIndex(Gate4ms);
    StartCount();
    form->ReadStatusData();
    EXPECT_TRUE(f().DO_CheckBox->isChecked());  // still counting
    PassTheGate(Gate4ms);
    chip.SetIfInputKHz(10700.25);  // count 42801: the frame's last bit is 1
    form->ReadStatusData();
    EXPECT_EQ(f().IFC_Result_Label2->text(), "42801");
    EXPECT_FALSE(f().DO_CheckBox->isChecked());  // counted
}

// The readouts take the new count before DO is sampled once more: the last status read of a read
// already sees them.
TEST_F(ChipWindowTest, TheReadoutsAreSetBeforeTheLastSampleOfDo) {
    struct Probe final : PortIo {
        explicit Probe(Ui::MainForm& form) : f(form) {}
        uint16_t Read(uint16_t address) override {
            if (address == LptStatusPort) {
                seen.push_back((f.IFC_Result_Label2->text() + "/" + f.IFC_Freq_Label2->text()).toStdString());
                return 0xFF;  // count 1048575
            }
            return data;
        }
        void Write(uint16_t address, uint8_t value) override {
            if (address == LptDataPort) {
                data = value;
            }
        }
        Ui::MainForm& f;
        uint8_t data = 0;
        std::vector<std::string> seen;
    } probe(f());
    InstallPortIo(probe);
    form->ReadStatusData();
    ASSERT_EQ(probe.seen.size(), 25u);
    EXPECT_EQ(probe.seen[23], "---/---") << "the frame's own samples come first";
    EXPECT_EQ(probe.seen[24], "1048575/16383") << "the last sample of DO comes after the readouts";
    InstallPortIo(chip);
}

TEST_F(ChipWindowTest, LinesMovedAwayFromTheChipReachNothing) {
    ClickSend();
    ASSERT_EQ(chip.FramesReceived(), 2);

    f().CE_RadioGroup->setItemIndex(5);
    f().Step_ComboBox->setCurrentIndex(0);
    ClickSend();
    EXPECT_EQ(chip.FramesReceived(), 2);
    EXPECT_EQ(chip.In1(), StartIn1);

    f().CE_RadioGroup->setItemIndex(0);
    ClickSend();
    EXPECT_EQ(chip.FramesReceived(), 4);
    EXPECT_EQ(chip.In1(), 0x0A03E8u);

    // DO read from a status line the chip is not wired to: an unconnected line reads 1 throughout.
    f().DO_RadioGroup->setItemIndex(0);
    form->ReadStatusData();
    EXPECT_FALSE(f().Status_Label->isHidden());
    EXPECT_EQ(f().IFC_Result_Label2->text(), "1048575");
    f().DO_RadioGroup->setItemIndex(1);
    form->ReadStatusData();
    EXPECT_TRUE(f().Status_Label->isHidden());
}

}  // namespace
