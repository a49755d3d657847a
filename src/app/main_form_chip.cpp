// The chip side of the window: composing and sending the two control frames, and reading the
// status frame into the indicators and the IF counter readout.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "app/main_form.h"
#include "widgets/status_bar.h"
#include "bus/lpt_port.h"
#include "bus/serial_bus.h"
#include "lc72131/control_frames.h"
#include "lc72131/lists.h"
#include "lc72131/status_frame.h"
#include "lc72131/transfer.h"
#include "tuning/number_text.h"
#include "ui_main_form.h"

using namespace lc72131;

// The assignment of the settings page, looked up at the start of every transfer.
BusLines TMainForm::CurrentBusLines() const {
    const Ui::MainForm& f = *ui_;
    return {f.CE_RadioGroup->itemIndex(), f.CL_RadioGroup->itemIndex(), f.DI_RadioGroup->itemIndex(),
            f.DO_RadioGroup->itemIndex()};
}

ControlSettings TMainForm::CurrentControlSettings() const {
    const Ui::MainForm& f = *ui_;
    ControlSettings s{};
    s.divider = Divider;
    s.mode = ItemAt<Mode>(Modes, f.Mode_RadioGroup->itemIndex());
    s.step = ItemAt<Step>(Steps, f.Step_ComboBox->currentIndex());
    s.crystal = ItemAt<Crystal>(Crystals, f.XTAL_RadioGroup->itemIndex());
    s.bo[0] = ItemAt<OutputPin>(Bo1Items, f.BO1_ComboBox->currentIndex());
    s.bo[1] = ItemAt<OutputPin>(BoItems, f.BO2_ComboBox->currentIndex());
    s.bo[2] = ItemAt<OutputPin>(BoItems, f.BO3_ComboBox->currentIndex());
    s.bo[3] = ItemAt<OutputPin>(BoItems, f.BO4_ComboBox->currentIndex());
    s.io[0] = ItemAt<IoPin>(IoItems, f.IO1_ComboBox->currentIndex());
    s.io[1] = ItemAt<IoPin>(IoItems, f.IO2_ComboBox->currentIndex());
    s.doFunction = ItemAt<DoFunction>(DoFunctions, f.DOctrl_RadioGroup->itemIndex());
    s.unlockWidth = ItemAt<UnlockWidth>(UnlockWidths, f.UL_RadioGroup->itemIndex());
    s.deadZone = ItemAt<DeadZone>(DeadZones, f.DZ_RadioGroup->itemIndex());
    s.gateTime = ItemAt<GateTime>(GateTimes, f.GT_ComboBox->currentIndex());  // disabled controls still count
    s.deadlockClear = f.DeadLockClear_CheckBox->isChecked();
    s.reducedSensitivity = f.IFS_CheckBox->isChecked();
    return s;
}

void TMainForm::SendControlData(uint8_t CounterStart) {
    ui_->StatusBar->setPanelText(1, QStringLiteral("Запись"));
    const ControlSettings settings = CurrentControlSettings();
    SerialBus bus(InstalledPortIo(), CurrentBusLines(), busTiming_);
    WriteFrames(bus, ComposeIn1(settings, CounterStart), ComposeIn2(settings));
}

void TMainForm::Send_BitBtnClick() { SendControlData(0); }

void TMainForm::ReadStatusData() {
    Ui::MainForm& f = *ui_;
    f.StatusBar->setPanelText(0, QStringLiteral("Чтение"));
    SerialBus bus(InstalledPortIo(), CurrentBusLines(), busTiming_);
    // The four indicators follow their bits as they arrive; the count is shown after the frame. The
    // last sample is DO outside the transfer, in whatever mode the chip's DO pin is set to.
    StatusFrame frame{};
    int32_t position = 0;
    bool doPin = false;
    bus.Run(ReadScript(true), [&](int32_t level) {
        if (position == StatusFrameBits) {
            doPin = level != 0;
            return;
        }
        ApplyStatusBit(frame, position, level);
        switch (position) {
            case 0: f.IO2_CheckBox->setChecked(frame.io2); break;
            case 1: f.IO1_CheckBox->setChecked(frame.io1); break;
            case 2: f.Status_Label->setVisible(frame.noLink); break;
            case 3: f.PLL_CheckBox->setChecked(frame.pllLock); break;
            default: break;
        }
        ++position;
    });
    SetCaption(f.IFC_Result_Label2, QString::fromStdString(FormatUnsigned(frame.ifCount)));
    const GateTime gate = ItemAt<GateTime>(GateTimes, f.GT_ComboBox->currentIndex());
    SetCaption(f.IFC_Freq_Label2, QString::fromStdString(FormatUnsigned(IfKHz(frame.ifCount, gate))));
    f.DO_CheckBox->setChecked(doPin);
}
