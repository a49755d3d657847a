#pragma once

// The LC72131 page as a view of the chip's model: every control writes its setting into the model
// as it changes, the handlers apply the page's rules through the model, and what the model holds
// (the settings, the tuning, the frequencies, what the chip answered) is shown in the page's fields
// and indicators.
// The window's handlers of this page (TMainForm::Mode_RadioGroupClick and the rest) come here.

#include <QObject>
#include <cstdint>

#include "window/chip_page.h"
#include "lc72131/driver.h"

class Bindings;
class QCheckBox;
class TuningEntry;
namespace Ui {
class MainForm;
}

class Lc72131Page final : public QObject, public ChipPage, private StatusBarActivity {
    Q_OBJECT

public:
    Lc72131Page(QObject* parent, Ui::MainForm& form, lc72131::Driver& driver, PortLink link);

    // Event handlers.
    void Mode_RadioGroupClick();
    void Step_ComboBoxChange();
    void Use_XTAL_Freq_CheckBoxClick();
    void XTAL_EditExit();
    void LC72131_TabSheetEnter();
    void ActivateIFC_CheckBoxClick();
    void AutoSend_CheckBoxClick();
    void MonitorOn_CheckBoxClick();
    void Send_BitBtnClick();

    // Operations.
    void RecalcFrequencies();
    void SendControlData(uint8_t counterStart);
    void ReadStatusData();

    TuningEntry& Entry() { return *entry_; }
    lc72131::Synthesizer& Model() { return driver_.Model(); }
    lc72131::Driver& Chip() { return driver_; }

    // ChipPage.
    QWidget* Sheet() const override;
    ChipDriver& Driver() override { return driver_; }
    ChipActivity& Activity() override { return *this; }
    void Send() override { SendControlData(0); }
    void Tick() override;
    void ShowTuning() override { RecalcFrequencies(); }
    void Show() override;

private:
    void Bind();
    void ConnectHandlers();
    void SetChecked(QCheckBox* box, bool checked);
    // What the model's state shows beyond the controls' own values.
    void ShowMode();
    void ShowCrystalCorrection();
    void ShowOptions();
    void ShowIfCounter(bool on);
    void ShowContinuousSending(bool on);
    void ShowMonitoring(bool on);

    // The chip's answer as it arrives.
    void SpinnerTurned(char picture) override;
    void StatusBitArrived(int32_t position) override;
    void StatusRead() override;
    void DoSampled() override;

    Ui::MainForm& f_;
    lc72131::Driver& driver_;
    PortLink link_;
    Bindings* bindings_;
    TuningEntry* entry_ = nullptr;
};
