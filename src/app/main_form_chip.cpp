// The chip side of the window: composing and sending the two control frames, and reading the
// status frame into the indicators and the IF counter readout.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "app/main_form.h"
#include "app/status_bar.h"
#include "bus/lpt_port.h"
#include "bus/serial_bus.h"
#include "lc72131/control_frames.h"
#include "lc72131/status_frame.h"
#include "tuning/number_text.h"
#include "ui_main_form.h"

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
    s.modeIndex = f.Mode_RadioGroup->itemIndex();
    s.stepIndex = f.Step_ComboBox->currentIndex();
    s.xtalIndex = f.XTAL_RadioGroup->itemIndex();
    s.bo[0] = f.BO1_ComboBox->currentIndex();
    s.bo[1] = f.BO2_ComboBox->currentIndex();
    s.bo[2] = f.BO3_ComboBox->currentIndex();
    s.bo[3] = f.BO4_ComboBox->currentIndex();
    s.io[0] = f.IO1_ComboBox->currentIndex();
    s.io[1] = f.IO2_ComboBox->currentIndex();
    s.doctrlIndex = f.DOctrl_RadioGroup->itemIndex();
    s.ulIndex = f.UL_RadioGroup->itemIndex();
    s.dzIndex = f.DZ_RadioGroup->itemIndex();
    s.gtIndex = f.GT_ComboBox->currentIndex();  // disabled controls still count
    s.deadlockClear = f.DeadLockClear_CheckBox->isChecked();
    s.reducedSensitivity = f.IFS_CheckBox->isChecked();
    return s;
}

void TMainForm::SendControlData(uint8_t CounterStart) {
    ui_->StatusBar->setPanelText(1, QStringLiteral("Запись"));
    const ControlSettings settings = CurrentControlSettings();
    SerialBus bus(CurrentBusLines(), busDelayCount_);
    bus.WriteFrames(ComposeIn1(settings, CounterStart), ComposeIn2(settings));
}

void TMainForm::Send_BitBtnClick() { SendControlData(0); }

void TMainForm::ReadStatusData() {
    Ui::MainForm& f = *ui_;
    f.StatusBar->setPanelText(0, QStringLiteral("Чтение"));
    const BusLines lines = CurrentBusLines();
    SerialBus bus(lines, busDelayCount_);
    bus.BeginRead();
    // The four indicators follow their bits as they arrive; the count is shown after the frame.
    StatusFrame frame{};
    for (int32_t position = 0; position < StatusFrameBits; ++position) {
        ApplyStatusBit(frame, position, bus.ReadBusBit());
        switch (position) {
            case 0: f.IO2_CheckBox->setChecked(frame.io2); break;
            case 1: f.IO1_CheckBox->setChecked(frame.io1); break;
            case 2: f.Status_Label->setVisible(frame.noLink); break;
            case 3: f.PLL_CheckBox->setChecked(frame.pllLock); break;
            default: break;
        }
    }
    bus.EndRead();
    SetCaption(f.IFC_Result_Label2, QString::fromStdString(FormatUnsigned(frame.ifCount)));
    SetCaption(f.IFC_Freq_Label2,
               QString::fromStdString(FormatUnsigned(IfKHz(frame.ifCount, f.GT_ComboBox->currentIndex()))));
    // The level of the DO pin outside a transfer, in whatever mode the chip's DO pin is set to.
    f.DO_CheckBox->setChecked(GetLptStatusLine(lines.doIndex) != 0);
}
