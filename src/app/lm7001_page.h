#pragma once

// The LM7001 page: the second synthesizer's tuning (divider, VCO or reception frequency), its band
// and time-base outputs, "Передать!" and continuous sending on the 100 ms tick while the page is in
// front. The chip only listens, so nothing is read back. Handlers and operations are public so that
// tests can drive them, as the window's own.

#include <QObject>
#include <cstdint>

#include "lm7001/frame.h"

class QLineEdit;
class TMainForm;
namespace Ui {
class MainForm;
}

class Lm7001Page : public QObject {
    Q_OBJECT

public:
    Lm7001Page(TMainForm& window, Ui::MainForm& form);

    // The divider as entered and sent.
    uint32_t Divider = 1107;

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
    // One 100 ms tick with this page in front: the status bar tells the sending mode, and the frame
    // goes out when continuous sending is on.
    void Tick();
    lm7001::Settings CurrentSettings() const;

private:
    void ConnectHandlers();
    void CommitPendingEntries();
    double SelectedStepKHz() const;

    TMainForm& window_;
    Ui::MainForm& f_;
    lm7001::Input shownInput_ = lm7001::Input::Fm;  // the input whose usual IF the field may still show
};
