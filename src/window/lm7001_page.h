#pragma once

// The LM7001 page as a view of the chip's model: the second synthesizer's tuning (divider, VCO or
// reception frequency), its band and time-base outputs, "Передать!" and continuous sending on the
// 100 ms tick while the page is in front. The chip only listens, so nothing is read back. Handlers
// and operations are public so that tests can drive them, as the window's own.

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

#include "window/chip_page.h"
#include "lm7001/driver.h"

class Bindings;
class TuningEntry;
namespace Ui {
class MainForm;
}

class Lm7001Page final : public QObject, public ChipPage, private StatusBarActivity {
    Q_OBJECT

public:
    Lm7001Page(QObject* parent, Ui::MainForm& form, lm7001::Driver& driver, PortLink link);

    // The divider as entered and sent: the model's.
    uint32_t& Divider;

    // Event handlers.
    void LM_Input_RadioGroupClick();
    void LM_Step_ComboBoxChange();
    void LM_Divider_EditExit();
    void LM_Freq_EditExit();
    void LM_RXFreq_EditExit();
    void LM_Div_ButtonClick(QObject* Sender);
    void LM_Div_OnKeyUp(QObject* Sender, uint16_t& Key);
    void LM_InputMode_RadioButtonClick();
    void LM_UseIF_CheckBoxClick();
    void LM_AutoSend_CheckBoxClick();
    void LM_Send_BitBtnClick();
    void LM7001_TabSheetEnter();

    // Operations.
    void RecalcFrequencies();
    void SendData();
    lm7001::Settings CurrentSettings() const { return driver_.Model().Frame(); }
    lm7001::Synthesizer& Model() { return driver_.Model(); }

    // ChipPage: the status bar tells the sending mode, and the frame goes out when continuous
    // sending is on.
    QWidget* Sheet() const override;
    ChipDriver& Driver() override { return driver_; }
    ChipActivity& Activity() override { return *this; }
    void Send() override { SendData(); }
    void Tick() override;
    void ShowTuning() override { RecalcFrequencies(); }
    void Show() override;
    void ChipNotOnPort(const QString& simulatedChip) override { absentChip_ = simulatedChip; }

private:
    void Bind();
    void ConnectHandlers();
    // "Запись" as every page shows it; the page then says which word went out.
    void Writing() override;
    // The word sent, over the status bar's last panel: after "Передать!" always, on a tick when it
    // changed and nothing else stands there; the first time with the chip that is not on the port.
    void ShowSent(bool byButton);

    Ui::MainForm& f_;
    lm7001::Driver& driver_;
    PortLink link_;
    Bindings* bindings_;
    TuningEntry* entry_ = nullptr;
    bool wrote_ = false;
    std::optional<uint32_t> lastShown_;
    QString absentChip_;  // the simulated chip on the port, until said
};
