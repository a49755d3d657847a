/*
 * Tests the port-lines group on the setup page: when CE, CL and DI share one data line, leaving
 * the group, by focus or by a page switch, shows one kind 1 warning and keeps both focus and page,
 * while distinct lines leave quietly. The DO choice never takes part in the check, and changing an
 * assignment drives no line. Each test starts with the window shown and active on the setup page,
 * so focus changes are delivered.
 */
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "widgets/focus_exit.h"
#include "form_fixture.h"

namespace {

const QString LinesWarning = "Внимание!\nРазные линии не могут быть подключены к одному выводу порта!";

class PortLinesGroupTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        ShowActive();
        f().PageControl->setCurrentWidget(f().Setup_TabSheet);
    }

    // Sets each group's selected item by index; dataOut defaults to 1, and
    // DistinctLinesLeaveQuietlyWhateverDataOutIs shows that DO's index does not affect the check.
    void Assign(int ce, int cl, int di, int dataOut = 1) {
        f().CE_RadioGroup->setItemIndex(ce);
        f().CL_RadioGroup->setItemIndex(cl);
        f().DI_RadioGroup->setItemIndex(di);
        f().DO_RadioGroup->setItemIndex(dataOut);
    }

    // Focus into the group, then out of it to another control of the window.
    void EnterThenLeave() {
        f().CE_RadioGroup->button(f().CE_RadioGroup->itemIndex())->setFocus();
        QApplication::processEvents();
        // Cleared once the focus is inside, so only messages raised by leaving are counted.
        messages.clear();
        f().UseIF_CheckBox->setFocus();
        QApplication::processEvents();
    }

    bool FocusInGroup() { return FocusWatch::Contains(f().LPTLines_GroupBox, QApplication::focusWidget()); }
};

TEST_F(PortLinesGroupTest, TwoBusLinesOnOneDataLineWarnAndKeepTheFocus) {
    // Each row gives CE, CL and DI indexes, and every row repeats one: {3, 4, 3} puts CE and DI on
    // one line, {6, 6, 6} puts all three there.
    const int invalid[][3] = {{0, 0, 2}, {3, 4, 3}, {0, 1, 1}, {6, 6, 6}};
    for (const auto& a : invalid) {
        Assign(a[0], a[1], a[2]);
        EnterThenLeave();
        ASSERT_EQ(messages.size(), 1u) << a[0] << a[1] << a[2];
        EXPECT_EQ(messages[0].first, 1);
        EXPECT_EQ(messages[0].second, LinesWarning);
        EXPECT_TRUE(FocusInGroup());
        // The warning changes no selection.
        EXPECT_EQ(f().CE_RadioGroup->itemIndex(), a[0]);
        EXPECT_EQ(f().CL_RadioGroup->itemIndex(), a[1]);
        EXPECT_EQ(f().DI_RadioGroup->itemIndex(), a[2]);
    }
}

TEST_F(PortLinesGroupTest, DistinctLinesLeaveQuietlyWhateverDataOutIs) {
    for (int dataOut = 0; dataOut < 5; ++dataOut) {
        Assign(5, 6, 7, dataOut);
        EnterThenLeave();
        EXPECT_TRUE(messages.empty()) << dataOut;
        EXPECT_EQ(QApplication::focusWidget(), f().UseIF_CheckBox);
    }
}

TEST_F(PortLinesGroupTest, ChoosingADataOutItemNeverWarns) {
    Assign(0, 0, 2);  // invalid, but the focus stays inside the group
    f().CE_RadioGroup->button(0)->setFocus();
    messages.clear();
    // Moving between DO items keeps the focus inside the group, so no exit check runs although CE
    // and CL share index 0.
    for (int i = 0; i < 5; ++i) {
        f().DO_RadioGroup->button(i)->setFocus();
        QTest::mouseClick(f().DO_RadioGroup->button(i), Qt::LeftButton);
        QApplication::processEvents();
    }
    EXPECT_TRUE(messages.empty());
    // The last item clicked, index 4, is the one left selected.
    EXPECT_EQ(f().DO_RadioGroup->itemIndex(), 4);
}

TEST_F(PortLinesGroupTest, ChangingTheAssignmentDrivesNoLine) {
    const size_t before = port.accesses.size();
    Assign(5, 6, 7);
    EXPECT_EQ(port.accesses.size(), before);
}

TEST_F(PortLinesGroupTest, SwitchingPagesIsRefusedWhileTheAssignmentIsInvalid) {
    Assign(0, 0, 2);
    f().CE_RadioGroup->button(0)->setFocus();
    QApplication::processEvents();
    messages.clear();

    QTabBar* tabs = f().PageControl->tabBar();
    // Tab 0 is the LC72131 page, as the last switch in this test shows once the lines are mended.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QApplication::processEvents();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].second, LinesWarning);
    EXPECT_EQ(f().PageControl->currentWidget(), f().Setup_TabSheet);
    EXPECT_TRUE(FocusInGroup());

    // Refused again on the next try, by keyboard this time.
    messages.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(f().PageControl->currentWidget(), f().Setup_TabSheet);
    EXPECT_TRUE(FocusInGroup());

    // A switch made by other means is undone after the warning.
    messages.clear();
    f().PageControl->setCurrentWidget(f().LM7001_TabSheet);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(f().PageControl->currentWidget(), f().Setup_TabSheet);
    EXPECT_TRUE(FocusInGroup());

    // Once mended, the switch goes through.
    Assign(0, 1, 2);
    messages.clear();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QApplication::processEvents();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(f().PageControl->currentWidget(), f().LC72131_TabSheet);
}

}  // namespace
