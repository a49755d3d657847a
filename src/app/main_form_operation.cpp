// Continuous operation: the 100 ms cycle and the interlocks of its three options (the IF counter
// implies continuous sending, which implies monitoring).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/lm7001_page.h"
#include "app/main_form.h"
#include "widgets/status_bar.h"
#include "operation/periodic_cycle.h"
#include "ui_main_form.h"

void TMainForm::Timer1Timer() {
    Ui::MainForm& f = *ui_;
    Timer1->stop();
    for (int panel = 0; panel < PanelStatusBar::PanelCount; ++panel) {
        f.StatusBar->setPanelText(panel, QString());
    }

    const CycleStep step = PlanTick({f.PageControl->currentWidget() == f.LC72131_TabSheet,
                                     f.ActivateIFC_CheckBox->isChecked(), f.AutoSend_CheckBox->isChecked(),
                                     f.MonitorOn_CheckBox->isChecked(), SpinnerTick, CounterPhase});
    if (step.sendingMode != SendingModeText::None) {
        const std::string_view text = SendingModeString(step.sendingMode);
        f.StatusBar->setPanelText(2, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    if (step.spinnerChar) {
        f.X_Label->setText(QString(QLatin1Char(*step.spinnerChar)));
    }
    SpinnerTick = step.nextSpinnerTick;

    switch (step.work) {
        case BusWork::StartCount:
            SendControlData(0);
            SendControlData(1);
            break;
        case BusWork::SendThenRead:
            SendControlData(0);
            ReadStatusData();
            break;
        case BusWork::Read: ReadStatusData(); break;
        case BusWork::None: break;
    }
    CounterPhase = step.nextCounterPhase;
    if (f.PageControl->currentWidget() == f.LM7001_TabSheet) {
        lm7001_->Tick();
    }

    f.StatusBar->repaint();
    Timer1->start();  // a fresh interval: the next tick comes 100 ms after this one's work
}

void TMainForm::ActivateIFC_CheckBoxClick() {
    Ui::MainForm& f = *ui_;
    const bool on = f.ActivateIFC_CheckBox->isChecked();
    f.GT_Label->setEnabled(on);
    f.GT_ComboBox->setEnabled(on);
    f.IFS_CheckBox->setEnabled(on);
    f.IFC_Result_Label1->setEnabled(on);
    f.IFC_Result_Label2->setVisible(on);
    f.IFC_Freq_Label1->setEnabled(on);
    f.IFC_Freq_Label2->setVisible(on);
    f.IFC_Freq_Label3->setEnabled(on);
    if (on) {
        SavedAutoSend = f.AutoSend_CheckBox->isChecked();
        SetChecked(f.AutoSend_CheckBox, true);  // set, then locked
        f.AutoSend_CheckBox->setEnabled(false);
    } else {
        SetChecked(f.AutoSend_CheckBox, SavedAutoSend);  // restored, then unlocked
        f.AutoSend_CheckBox->setEnabled(true);
    }
}

void TMainForm::AutoSend_CheckBoxClick() {
    Ui::MainForm& f = *ui_;
    const bool on = f.AutoSend_CheckBox->isChecked();
    // Monitoring is locked before it is forced on, and unlocked before it is restored.
    for (QWidget* w : std::initializer_list<QWidget*>{f.Send_BitBtn, f.M_Label1, f.M_Label2, f.M_Label3,
                                                      f.MonitorOn_CheckBox}) {
        w->setEnabled(!on);
    }
    if (on) {
        SavedMonitorOn = f.MonitorOn_CheckBox->isChecked();
        SetChecked(f.MonitorOn_CheckBox, true);
    } else {
        SetChecked(f.MonitorOn_CheckBox, SavedMonitorOn);
    }
}

void TMainForm::MonitorOn_CheckBoxClick() {
    Ui::MainForm& f = *ui_;
    const bool on = f.MonitorOn_CheckBox->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{f.UpdInfo_Label, f.IO1_CheckBox, f.IO2_CheckBox,
                                                      f.PLL_CheckBox, f.DO_CheckBox}) {
        w->setEnabled(on);
    }
    f.Status_Label->setVisible(false);  // the next read shows it again if the chip asks for it
}
