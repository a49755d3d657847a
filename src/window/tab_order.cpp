/*
 * Sets the window's Tab order from one flat list of widgets, in the order Tab visits them. The
 * list starts with the page tab bar, then takes each page's controls in turn. A radio group adds
 * its buttons one by one, and loose widgets are added directly. Each widget in the finished list
 * is then linked to the one after it. The sets of input-mode buttons also get
 * TabEntersAtCheckedButton.
 */
#include "window/tab_order.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "widgets/radio_group.h"
#include "ui_main_form.h"

namespace {

// Appends the group's buttons in index order, from 0 to items().size()−1; an empty group adds
// nothing.
void AddItems(QList<QWidget*>& chain, const RadioGroup* group) {
    for (int i = 0; i < group->items().size(); ++i) {
        chain << group->button(i);
    }
}

}  // namespace

void ApplyTabOrder(Ui::MainForm& f) {
    TabEntersAtCheckedButton({f.InputMode_RadioButton1, f.InputMode_RadioButton2, f.InputMode_RadioButton3});

    // The tab bar heads the chain, so Tab from the page tabs goes to the first control of the
    // first page.
    QList<QWidget*> chain{f.PageControl->tabBar()};
    // "LC72131": GroupBox4, GroupBox5, DOctrl, UL, DZ, GroupBox7, GroupBox6, Status_GroupBox (its
    // indicators take no focus), GroupBox1.
    chain << f.BO1_ComboBox << f.BO2_ComboBox << f.BO3_ComboBox << f.BO4_ComboBox << f.IO1_ComboBox << f.IO2_ComboBox;
    AddItems(chain, f.Mode_RadioGroup);
    chain << f.Step_ComboBox << f.Divider_Edit << f.Freq_Edit << f.RXFreq_Edit << f.InputMode_RadioButton1
          << f.InputMode_RadioButton2 << f.InputMode_RadioButton3 << f.AutoSend_CheckBox << f.Send_BitBtn;
    AddItems(chain, f.DOctrl_RadioGroup);
    AddItems(chain, f.UL_RadioGroup);
    AddItems(chain, f.DZ_RadioGroup);
    chain << f.DeadLockClear_CheckBox << f.ActivateIFC_CheckBox << f.GT_ComboBox << f.IFS_CheckBox
          << f.MonitorOn_CheckBox;
    // "LM7001": the outputs, the tuning group, the intermediate frequency.
    TabEntersAtCheckedButton(
        {f.LM_InputMode_RadioButton1, f.LM_InputMode_RadioButton2, f.LM_InputMode_RadioButton3});
    chain << f.LM_BO1_ComboBox << f.LM_BO2_ComboBox << f.LM_BO3_ComboBox << f.LM_TB_CheckBox;
    AddItems(chain, f.LM_Input_RadioGroup);
    chain << f.LM_Step_ComboBox << f.LM_Divider_Edit << f.LM_Freq_Edit << f.LM_RXFreq_Edit
          << f.LM_InputMode_RadioButton1 << f.LM_InputMode_RadioButton2 << f.LM_InputMode_RadioButton3
          << f.LM_AutoSend_CheckBox << f.LM_Send_BitBtn << f.LM_UseIF_CheckBox << f.LM_IF_MaskEdit;
    // "Настройки": the port lines, the crystal, the intermediate frequency.
    AddItems(chain, f.CE_RadioGroup);
    AddItems(chain, f.CL_RadioGroup);
    AddItems(chain, f.DI_RadioGroup);
    AddItems(chain, f.DO_RadioGroup);
    AddItems(chain, f.XTAL_RadioGroup);
    chain << f.Use_XTAL_Freq_CheckBox << f.XTAL_Edit << f.UseIF_CheckBox << f.IF_MaskEdit;

    // Links neighbours pairwise, so n widgets make n−1 calls: a chain of 3 links 0→1 and 1→2, and
    // a chain of 0 or 1 makes none. Nothing links the last widget back to the first.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i], chain[i + 1]);
    }
}
