// The window used with the keyboard alone: the Tab order of each page, radio groups entered at their
// selected item, Enter on a focused button, and a key release that reaches a field without its press.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "widgets/radio_group.h"
#include "form_fixture.h"

namespace {

class KeyboardTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        ShowActive();
    }

    // The names of the controls Tab visits from the page tabs until it comes back to them.
    QStringList TabSequence(QWidget* page) {
        f().PageControl->setCurrentWidget(page);
        f().PageControl->tabBar()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QStringList visited;
        for (int i = 0; i < 60; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (now == f().PageControl->tabBar()) {
                return visited;
            }
            visited << (now != nullptr ? now->objectName() : QStringLiteral("(nothing)"));
        }
        visited << QStringLiteral("(never back on the tabs)");
        return visited;
    }
};

TEST_F(KeyboardTest, TabVisitsEachPageInItsTabOrder) {
    EXPECT_EQ(TabSequence(f().LC72131_TabSheet),
              (QStringList{"BO1_ComboBox", "BO2_ComboBox", "BO3_ComboBox", "BO4_ComboBox", "IO1_ComboBox",
                           "IO2_ComboBox",                                             // GroupBox4
                           "Mode_RadioGroup_Item0", "Step_ComboBox", "Divider_Edit",   // GroupBox5
                           "InputMode_RadioButton1", "AutoSend_CheckBox", "Send_BitBtn",
                           "DOctrl_RadioGroup_Item1", "UL_RadioGroup_Item2", "DZ_RadioGroup_Item0",
                           "DeadLockClear_CheckBox",  // GroupBox7
                           "ActivateIFC_CheckBox",    // GroupBox6; the counter settings are disabled
                           "MonitorOn_CheckBox",      // GroupBox1; Status_GroupBox takes no focus
                           "Scan_Button"}));          // in the tab row's corner, after the page
    EXPECT_EQ(TabSequence(f().LM7001_TabSheet),
              (QStringList{"LM_BO1_ComboBox", "LM_BO2_ComboBox", "LM_BO3_ComboBox", "LM_TB_CheckBox",
                           "LM_Input_RadioGroup_Item0", "LM_Step_ComboBox", "LM_Divider_Edit",
                           "LM_InputMode_RadioButton1", "LM_AutoSend_CheckBox", "LM_Send_BitBtn",
                           "LM_UseIF_CheckBox"}));
    EXPECT_EQ(TabSequence(f().Setup_TabSheet),
              (QStringList{"CE_RadioGroup_Item0", "CL_RadioGroup_Item1", "DI_RadioGroup_Item2", "DO_RadioGroup_Item1",
                           "XTAL_RadioGroup_Item1", "Use_XTAL_Freq_CheckBox", "UseIF_CheckBox"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(KeyboardTest, EnabledFieldsJoinTheOrderWhereTheyStand) {
    f().UseIF_CheckBox->setChecked(true);
    f().InputMode_RadioButton3->setChecked(true);
    f().ActivateIFC_CheckBox->setChecked(true);
    const QStringList sequence = TabSequence(f().LC72131_TabSheet);
    const auto at = [&](const char* name) { return sequence.indexOf(QString::fromLatin1(name)); };
    EXPECT_EQ(at("RXFreq_Edit") + 1, at("InputMode_RadioButton3"));
    EXPECT_EQ(at("Divider_Edit"), -1);
    EXPECT_EQ(at("ActivateIFC_CheckBox") + 1, at("GT_ComboBox"));
    EXPECT_EQ(at("GT_ComboBox") + 1, at("IFS_CheckBox"));
}

TEST_F(KeyboardTest, TabEntersARadioGroupAtTheSelectedItemAndSpaceChangesNothing) {
    f().DOctrl_RadioGroup->setItemIndex(3);
    f().Send_BitBtn->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f().Send_BitBtn, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f().DOctrl_RadioGroup->button(3));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(f().DOctrl_RadioGroup->itemIndex(), 3);
    // The arrows move the selection within the group, as on the original.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(f().DOctrl_RadioGroup->itemIndex(), 4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f().UL_RadioGroup->button(2));
}

TEST_F(KeyboardTest, EnterOnAFocusedButtonPressesIt) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        f().Send_BitBtn->setFocus(Qt::TabFocusReason);
        const std::size_t before = port.accesses.size();
        QTest::keyClick(f().Send_BitBtn, key);
        EXPECT_EQ(port.accesses.size() - before, 394u) << key;  // one write transfer
    }
}

// Enter closes an error box on its key press; the release then reaches the field the box gave
// the focus back to. That release must not commit the field again, or the box opens once more.
TEST_F(KeyboardTest, AKeyReleasedInAFieldWithoutItsPressCommitsNothing) {
    f().InputMode_RadioButton2->click();
    f().Freq_Edit->setFocus(Qt::TabFocusReason);
    f().Freq_Edit->selectAll();
    QTest::keyClicks(f().Freq_Edit, "1e20");
    QTest::keyClick(f().Freq_Edit, Qt::Key_Return);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Invalid floating point operation.");

    f().Freq_Edit->setText("1e20");
    f().Freq_Edit->setModified(true);  // as the box found it: still marked changed
    QTest::keyRelease(f().Freq_Edit, Qt::Key_Return);
    EXPECT_EQ(errors.size(), 1u);
    QTest::keyClick(f().Freq_Edit, Qt::Key_Return);  // a whole key press still commits
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
