// The LM7001 page end to end on the simulated LM7001: each entry mode gives the words working
// drivers send, every control reaches its bits, bad input gets the same messages as on the other
// page, and continuous sending runs on the tick while the page is in front.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "window/lm7001_page.h"
#include "widgets/radio_group.h"
#include "widgets/status_bar.h"
#include "lm7001/simulated_chip.h"
#include "support/separator_scope.h"
#include "support/window_test.h"

namespace {

// The three warning texts are compared whole, line break included, so any change to the page's
// wording fails these tests.
const QString DividerOutOfRange = "Внимание! Недопустимое значение делителя!";
const QString NotANumber = "Введено неверное значение частоты!\n(Неверно указано дробное число)";
const QString OffTheGrid = "Введено неверное значение частоты!\n(Частота не соответствует выбранному шагу сетки)";

class Lm7001WindowTest : public WindowTest {
protected:
    void SetUp() override {
        BuildWindow(chip);
        // The page in use is this fixture's, so the shorter bus delay applies to every frame the
        // tests send.
        form->SetBusDelayCountForTesting(BusDelayCount / 10);
        ShowActive();
        // The LM7001 page is brought to the front in setup because continuous sending only runs
        // while that page is in front.
        ShowPage();
    }

    void TearDown() override {
        WindowTest::TearDown();
        // gtest evaluates the streamed text only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
        EXPECT_EQ(chip.ProtocolErrors(), std::vector<std::string>{});
    }

    Lm7001Page& page() { return form->Lm7001(); }

    void ShowPage() {
        QTabBar* tabs = f().PageControl->tabBar();
        // The tab is clicked at its centre rather than set directly, so the switch goes through
        // the tab bar as a user's click does.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(f().PageControl->indexOf(f().LM7001_TabSheet)).center());
        QApplication::processEvents();
        ASSERT_EQ(f().PageControl->currentWidget(), f().LM7001_TabSheet);
    }

    void Click(QAbstractButton* button) {
        // The click lands 6 pixels from the left at half height, a point inside the button
        // whatever its width.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        QApplication::processEvents();
    }

    void Choose(QComboBox* list, int index) {
        list->setFocus();
        // The list starts one place away from the wanted index and an arrow key makes the last
        // step, so the change comes from the keyboard. For example, index 2 starts at 1 and Down
        // moves it to 2; index 0 starts at 1 and Up moves it to 0.
        list->setCurrentIndex(index > 0 ? index - 1 : index + 1);
        QTest::keyClick(list, index > 0 ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(list->currentIndex(), index);
    }

    void TypeAndEnter(QLineEdit* field, const QString& text) {
        field->setFocus();
        // Selecting all and pressing Backspace empties the field, so the typed text replaces the
        // old value rather than adding to it.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Each click must reach the chip as exactly one frame; the returned value is the word the chip
    // last received.
    uint32_t Send() {
        const int before = chip.FramesReceived();
        QTest::mouseClick(f().LM_Send_BitBtn, Qt::LeftButton);
        EXPECT_EQ(chip.FramesReceived(), before + 1);
        return chip.Word();
    }

    // With ',' as the decimal separator, "110,7" parses as a number and "100.0" does not.
    SeparatorScope comma{','};
    lm7001::SimulatedChip chip;
};

TEST_F(Lm7001WindowTest, StartsOnFmAtOneHundredKilohertzWithTheDividerForOneHundredMegahertz) {
    EXPECT_EQ(f().LM_Divider_Edit->text(), "1107");
    EXPECT_EQ(f().LM_Freq_Edit->text(), "110,7");
    EXPECT_EQ(f().LM_IF_MaskEdit->text(), "10700");
    EXPECT_EQ(f().LM_DivMin_Label->text(), "1");
    EXPECT_EQ(f().LM_DivMax_Label->text(), "16383");
    // The low bits hold the divider, 0x453 = 1107, and 110.7 MHz / 100 kHz = 1107; 0x800000 is the
    // FM bit, which the AM case clears.
    EXPECT_EQ(Send(), 0x800453u);
    EXPECT_EQ(f().StatusBar->panelText(1), "Запись");
}

// The note is text to read, in the window's text colour, not a greyed control.
TEST_F(Lm7001WindowTest, TheNoteReadsInTheWindowsTextColour) {
    const QLabel* note = f().LM_Note_Label;
    EXPECT_TRUE(note->isEnabled());
    EXPECT_EQ(note->palette().color(QPalette::Active, note->foregroundRole()),
              form->palette().color(QPalette::Active, QPalette::WindowText));
}

TEST_F(Lm7001WindowTest, GoldenWordsByEachEntryMode) {
    // Divider, 100 kHz.
    TypeAndEnter(f().LM_Divider_Edit, "1107");
    EXPECT_EQ(Send(), 0x800453u);

    // VCO frequency, 25 kHz: 108,8 MHz is divider 4352.
    Choose(f().LM_Step_ComboBox, 2);
    // At a 25 kHz step, 108.8 MHz / 25 kHz = 4352 = 0x1100.
    Click(f().LM_InputMode_RadioButton2);
    TypeAndEnter(f().LM_Freq_Edit, "108,8");
    EXPECT_EQ(page().Divider, 4352u);
    EXPECT_EQ(Send(), 0xA01100u);

    // Reception frequency with the 10.7 MHz IF, 50 kHz: 100 MHz is divider 2214.
    Choose(f().LM_Step_ComboBox, 1);
    Click(f().LM_UseIF_CheckBox);
    // With the IF in use, the VCO runs at reception plus IF: 100 + 10.7 = 110.7 MHz, and 110.7 MHz
    // / 50 kHz = 2214 = 0x8A6.
    Click(f().LM_InputMode_RadioButton3);
    TypeAndEnter(f().LM_RXFreq_Edit, "100");
    EXPECT_EQ(page().Divider, 2214u);
    // The VCO field is derived from the reception frequency, so it shows 110,7 rather than the
    // typed 100.
    EXPECT_EQ(f().LM_Freq_Edit->text(), "110,7");
    EXPECT_EQ(f().LM_RXFreq_Edit->text(), "100");
    EXPECT_EQ(Send(), 0xC008A6u);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Lm7001WindowTest, EveryControlReachesItsBits) {
    // Each case changes one control from the start state, so its word differs from 0x800453 only
    // by that control's bit, e.g. 50 kHz adds 0x400000.
    const struct {
        const char* name;
        std::function<void(Ui::MainForm&)> change;
        uint32_t word;
    } cases[] = {
        {"unchanged", [](Ui::MainForm&) {}, 0x800453},
        {"AM input", [](Ui::MainForm& f) { f.LM_Input_RadioGroup->setItemIndex(1); }, 0x000453},
        {"50 kHz", [](Ui::MainForm& f) { f.LM_Step_ComboBox->setCurrentIndex(1); }, 0xC00453},
        {"25 kHz", [](Ui::MainForm& f) { f.LM_Step_ComboBox->setCurrentIndex(2); }, 0xA00453},
        {"BO1 low", [](Ui::MainForm& f) { f.LM_BO1_ComboBox->setCurrentIndex(1); }, 0x810453},
        {"BO2 low", [](Ui::MainForm& f) { f.LM_BO2_ComboBox->setCurrentIndex(1); }, 0x820453},
        {"BO3 low", [](Ui::MainForm& f) { f.LM_BO3_ComboBox->setCurrentIndex(1); }, 0x840453},
        {"8 Hz time base", [](Ui::MainForm& f) { f.LM_TB_CheckBox->setChecked(true); }, 0x880453},
    };
    for (const auto& c : cases) {
        c.change(f());
        EXPECT_EQ(Send(), c.word) << c.name;
        // back to the start
        f().LM_Input_RadioGroup->setItemIndex(0);
        f().LM_Step_ComboBox->setCurrentIndex(0);
        for (QComboBox* bo : {f().LM_BO1_ComboBox, f().LM_BO2_ComboBox, f().LM_BO3_ComboBox}) {
            bo->setCurrentIndex(0);
        }
        f().LM_TB_CheckBox->setChecked(false);
    }
}

TEST_F(Lm7001WindowTest, TheIfFollowsTheInputUntilTheUserTypesHisOwn) {
    f().LM_Input_RadioGroup->setItemIndex(1);
    EXPECT_EQ(f().LM_IF_MaskEdit->text(), "450");
    f().LM_Input_RadioGroup->setItemIndex(0);
    EXPECT_EQ(f().LM_IF_MaskEdit->text(), "10700");
    // Once the IF holds a value the user typed, switching the input no longer replaces it with
    // that input's default.
    f().LM_IF_MaskEdit->setText("-10700");
    f().LM_Input_RadioGroup->setItemIndex(1);
    EXPECT_EQ(f().LM_IF_MaskEdit->text(), "-10700");
}

// A rejected entry shows exactly one message and leaves the divider and the VCO field as they
// were.
TEST_F(Lm7001WindowTest, BadInputGetsTheSameMessagesAndChangesNothing) {
    const struct {
        const char* typed;
        int mode;  // 1 divider, 2 VCO
        QString message;
    } cases[] = {
        {"0", 1, DividerOutOfRange},
        {"16384", 1, DividerOutOfRange},
        {"abc", 1, DividerOutOfRange},
        {"100.0", 2, NotANumber},
        {"100,01", 2, OffTheGrid},
        {"0,05", 2, OffTheGrid},
        {"0", 2, DividerOutOfRange},
    };
    for (const auto& c : cases) {
        messages.clear();
        Click(c.mode == 1 ? f().LM_InputMode_RadioButton1 : f().LM_InputMode_RadioButton2);
        TypeAndEnter(c.mode == 1 ? f().LM_Divider_Edit : f().LM_Freq_Edit, c.typed);
        ASSERT_EQ(messages.size(), 1u) << c.typed;
        EXPECT_EQ(messages[0].second, c.message) << c.typed;
        EXPECT_EQ(page().Divider, 1107u) << c.typed;
        EXPECT_EQ(f().LM_Freq_Edit->text(), "110,7") << c.typed;
    }
}

TEST_F(Lm7001WindowTest, ArrowsStepByOneWithinTheChipsFourteenBits) {
    // Divider is set directly, and RecalcFrequencies brings the fields up to date; 16383 is the
    // largest 14-bit value.
    page().Divider = 16383;
    page().RecalcFrequencies();
    QTest::mouseClick(f().LM_DivUp_SpeedButton, Qt::LeftButton);
    EXPECT_EQ(page().Divider, 16383u);
    QTest::mouseClick(f().LM_DivDown_SpeedButton, Qt::LeftButton);
    EXPECT_EQ(page().Divider, 16382u);
    EXPECT_EQ(f().LM_Divider_Edit->text(), "16382");
    page().Divider = 1;
    // At 1, the lower end of the range, Down keeps the value and shows no message.
    QTest::mouseClick(f().LM_DivDown_SpeedButton, Qt::LeftButton);
    EXPECT_EQ(page().Divider, 1u);
    EXPECT_TRUE(messages.empty());
}

// Every send shows "Запись" as the other page does, and the word that went out, in hex, over the last
// panel; continuous sending shows a word when it changes, and never over what stands there already.
TEST_F(Lm7001WindowTest, ASendShowsWritingAndTheWordThatWentOut) {
    PanelStatusBar* bar = f().StatusBar;
    EXPECT_EQ(Send(), 0x800453u);
    EXPECT_EQ(bar->panelText(1), "Запись");
    EXPECT_EQ(bar->notice(), "Передано слово 0x800453");

    // An empty notice clears the last panel so the next check sees only what the tick writes.
    bar->ShowNotice(QString(), 0);
    Click(f().LM_AutoSend_CheckBox);
    // The word has not changed since the manual send, so this tick adds no notice.
    form->Timer1Timer();
    EXPECT_EQ(bar->notice(), "") << "the word was said already";
    Click(f().LM_DivUp_SpeedButton);
    form->Timer1Timer();
    EXPECT_EQ(chip.Word(), 0x800454u);
    EXPECT_EQ(bar->notice(), "Передано слово 0x800454");

    // A notice from elsewhere stands; the tick still sends 0x800455 but must not overwrite it.
    bar->ShowNotice(QStringLiteral(" rigctl: 98,1 МГц"));
    Click(f().LM_DivUp_SpeedButton);
    form->Timer1Timer();
    EXPECT_EQ(chip.Word(), 0x800455u);
    EXPECT_EQ(bar->notice(), " rigctl: 98,1 МГц") << "a tick writes nothing over it";
    bar->ShowNotice(QString(), 0);
    // That word already went out while the other notice stood, so it is not shown afterwards.
    form->Timer1Timer();
    EXPECT_EQ(bar->notice(), "") << "the word was sent while the other notice stood";
}

// On a port that simulates the other chip (--simulate is an LC72131) the first send says that no
// LM7001 is there; the next ones only show their word.
TEST_F(Lm7001WindowTest, OnASimulatedLc72131TheFirstSendSaysNoLm7001IsThere) {
    // The warning is given only on the first send to the LC72131 model; the second send shows the
    // plain word.
    form->SetSimulatedChip("lc72131");
    Send();
    const QString absent = "Слово 0x800453 передано, но на порту модель LC72131, а не LM7001";
    EXPECT_EQ(f().StatusBar->notice(), absent);
    // The longer warning has to fit in panel 2.
    EXPECT_TRUE(f().StatusBar->Fits(2, absent));
    Send();
    EXPECT_EQ(f().StatusBar->notice(), "Передано слово 0x800453");

    // A fresh window, with the LM7001 model, shows the plain word on the first send.
    BuildWindow(chip);
    ShowPage();
    form->SetSimulatedChip("lm7001");
    Send();
    EXPECT_EQ(f().StatusBar->notice(), "Передано слово 0x800453");
}

TEST_F(Lm7001WindowTest, ContinuousSendingRunsOnTheTickWhileThePageIsInFront) {
    // Before continuous sending is switched on, a tick sends no frame.
    form->Timer1Timer();
    EXPECT_EQ(chip.FramesReceived(), 0);
    EXPECT_EQ(f().StatusBar->panelText(2), " Передача данных происходит только при нажатии кнопки \"Передать\"");

    Click(f().LM_AutoSend_CheckBox);
    // While sending is continuous, the Send button is disabled, and each tick sends one frame.
    EXPECT_FALSE(f().LM_Send_BitBtn->isEnabled());
    form->Timer1Timer();
    form->Timer1Timer();
    EXPECT_EQ(chip.FramesReceived(), 2);
    EXPECT_EQ(chip.Word(), 0x800453u);
    EXPECT_EQ(f().StatusBar->panelText(0), "");
    EXPECT_EQ(f().StatusBar->panelText(1), "Запись");
    EXPECT_EQ(f().StatusBar->panelText(2), " Производится постоянная передача данных в микросхему");

    // With another page in front, a tick sends nothing and the count stays at 2.
    f().PageControl->setCurrentWidget(f().Setup_TabSheet);
    form->Timer1Timer();
    EXPECT_EQ(chip.FramesReceived(), 2);
    // Turning continuous sending off enables the Send button again.
    Click(f().LM_AutoSend_CheckBox);
    EXPECT_TRUE(f().LM_Send_BitBtn->isEnabled());
}

}  // namespace
