#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "bus/serial_bus.h"
#include "lc72131/control_frames.h"

class Lm7001Page;
class QLabel;
class QTimer;
class QCheckBox;

namespace Ui {
class MainForm;
}

// The program's one window. Its controls are the settings themselves: every handler reads them at
// the moment it needs them. Handlers and operations are public so that tests can drive them.
class TMainForm : public QWidget {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    Ui::MainForm& ui() { return *ui_; }
    QTimer* Timer1 = nullptr;

    // Tuning state: the divider as entered and sent, and its limits in the current mode.
    uint32_t Divider = 0;
    uint32_t DivMin = 0;
    uint32_t DivMax = 0;

    // Periodic cycle and option interlocks; zero at start and never reset.
    int32_t SpinnerTick = 0;
    int32_t CounterPhase = 0;
    bool SavedAutoSend = false;
    bool SavedMonitorOn = false;

    // Event handlers.
    void Timer1Timer();
    void UseIF_CheckBoxClick();
    void Mode_RadioGroupClick();
    void Divider_EditExit();
    void Div_ButtonClick(QObject* Sender);
    void Freq_EditExit();
    void Step_ComboBoxChange();
    void Div_OnKeyUp(QObject* Sender, uint16_t& Key);
    void Use_XTAL_Freq_CheckBoxClick();
    void XTAL_EditExit();
    void LC72131_TabSheetEnter();
    void RXFreq_EditExit();
    void InputMode_RadioButtonClick();
    void LPTLines_GroupBoxExit();
    void ActivateIFC_CheckBoxClick();
    void Send_BitBtnClick();
    void AutoSend_CheckBoxClick();
    void MonitorOn_CheckBoxClick();

    // Operations.
    void RecalcFrequencies();
    void SendControlData(uint8_t CounterStart);
    void ReadStatusData();

    BusLines CurrentBusLines() const;
    lc72131::ControlSettings CurrentControlSettings() const;

    // One bus delay is 70000 loop iterations unless the user asks for microseconds (--bus-delay-us).
    void SetBusTiming(BusTiming timing) { busTiming_ = timing; }
    const BusTiming& CurrentBusTiming() const { return busTiming_; }
    void SetBusDelayCountForTesting(uint32_t count) { busTiming_ = BusTiming{count, 0}; }

    // The LM7001 page's own handlers and operations.
    Lm7001Page& Lm7001() { return *lm7001_; }

    // Says after the title what the program is talking to: a device, the simulated chip, nothing.
    void ShowConnection(const QString& where);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyLooks();
    void ConnectHandlers();
    void StartUp();
    void FocusLptLinesGroup();
    void CommitPendingEntries();
    void SetChecked(QCheckBox* box, bool checked);
    static void SetCaption(QLabel* label, const QString& text);

    std::unique_ptr<Ui::MainForm> ui_;
    QPointer<QWidget> lastFocusInLptLines_;
    BusTiming busTiming_;
    Lm7001Page* lm7001_ = nullptr;
    QString title_;
};
