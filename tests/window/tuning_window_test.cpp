// The tuning side of the real window, driven as a user would: typing into the fields, leaving
// them, pressing Enter, clicking the arrows, radio buttons and check boxes, choosing a step with
// the keyboard. Decimal fractions are typed with a comma unless a test says otherwise.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <ostream>

#include "widgets/focus_exit.h"
#include "form_fixture.h"
#include "tuning/number_text.h"

namespace {

const QString DividerOutOfRange = "Внимание! Недопустимое значение делителя!";
const QString NotANumber = "Введено неверное значение частоты!\n(Неверно указано дробное число)";
const QString OffTheGrid = "Введено неверное значение частоты!\n(Частота не соответствует выбранному шагу сетки)";
const QString OddFminDivider =
    "Введено неверное значение частоты!\n(В режиме FMIN задается делитель, в 2 раза меньший реального)";

constexpr int Step100 = 0, Step12_5 = 4, Step5 = 8, Step1 = 11;

// What the frequency group shows.
struct Display {
    QString divider, freq, rxFreq, realFreq, realRxFreq;
    bool operator==(const Display&) const = default;
    friend void PrintTo(const Display& d, std::ostream* os) {
        *os << "{" << d.divider.toStdString() << " | " << d.freq.toStdString() << " | " << d.rxFreq.toStdString()
            << " | " << d.realFreq.toStdString() << " | " << d.realRxFreq.toStdString() << "}";
    }
};

enum class Commit { Leave, Enter };

const char* Name(Commit commit) { return commit == Commit::Leave ? "leave" : "Enter"; }

class TuningWindowTest : public FormFixture {
protected:
    void SetUp() override {
        SetDecimalSeparator(Separator());
        FormFixture::SetUp();
        ShowActive();
    }

    void TearDown() override {
        FormFixture::TearDown();
        SetDecimalSeparator('.');
    }

    virtual char Separator() const { return ','; }

    // Also notes what the window showed while each warning was open.
    void RecordMessage(int32_t kind, const QString& text) override {
        messages.emplace_back(kind, text);
        seenByBox.push_back(Shown());
    }

    // A fresh window, as after a program start.
    void Restart() {
        DestroyWindow();
        messages.clear();
        errors.clear();
        seenByBox.clear();
        BuildWindow(port);
        ShowActive();
    }

    Display Shown() {
        return {f().Divider_Edit->text(), f().Freq_Edit->text(), f().RXFreq_Edit->text(), f().RealFreq_Label->text(),
                f().RealRXFreq_Label->text()};
    }

    void Focus(QWidget* widget) {
        widget->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), widget) << widget->objectName().toStdString();
    }

    // Replaces the field's text by typing into it.
    void Type(QLineEdit* field, const QString& text) {
        Focus(field);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    // Focus to a control of the frequency group that has no handler of its own.
    void Leave() { Focus(f().Step_ComboBox); }

    void PressEnter(QLineEdit* field) { QTest::keyClick(field, Qt::Key_Return); }

    void CommitBy(Commit commit, QLineEdit* field) {
        if (commit == Commit::Leave) {
            Leave();
        } else {
            PressEnter(field);
        }
    }

    void EnterDivider(const QString& text) {
        Type(f().Divider_Edit, text);
        Leave();
    }

    void ClickUp() { QTest::mouseClick(f().DivUp_SpeedButton, Qt::LeftButton); }
    void ClickDown() { QTest::mouseClick(f().DivDown_SpeedButton, Qt::LeftButton); }

    // A click on the button's indicator, where a click always lands.
    void Click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        QApplication::processEvents();
    }

    void ChooseMode(int index) {
        Click(f().Mode_RadioGroup->button(index));
        EXPECT_EQ(f().Mode_RadioGroup->itemIndex(), index);
    }

    // The user's choice of a step with the arrow keys of the list; only such a choice raises the handler.
    void ChooseStep(int index) {
        QComboBox* steps = f().Step_ComboBox;
        Focus(steps);
        steps->setCurrentIndex(index > 0 ? index - 1 : index + 1);
        QTest::keyClick(steps, index > 0 ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_EQ(steps->currentIndex(), index);
    }

    void ShowPage(QWidget* page) {
        QTabBar* tabs = f().PageControl->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(f().PageControl->indexOf(page)).center());
        QApplication::processEvents();
        EXPECT_EQ(f().PageControl->currentWidget(), page);
    }

    // Switches an option on the settings page and comes back to the tuning page (which recomputes).
    void ToggleOnSetupPage(QCheckBox* box) {
        ShowPage(f().Setup_TabSheet);
        Click(box);
        ShowPage(f().LC72131_TabSheet);
    }

    void TypeIntermediate(const QString& text) {
        ShowPage(f().Setup_TabSheet);
        Type(f().IF_MaskEdit, text);
        Focus(f().UseIF_CheckBox);
        ShowPage(f().LC72131_TabSheet);
    }

    QColor Background(const QLineEdit* field) const { return field->palette().color(QPalette::Base); }

    std::vector<Display> seenByBox;
};

TEST_F(TuningWindowTest, StartsWithTheDefaultTuningOnDisplay) {
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(f().Div_Label->text(), "Делитель (1/2)");
    EXPECT_EQ(f().Div_Label->x(), 146);
    EXPECT_EQ(form->Divider, 1000u);
    EXPECT_EQ(form->DivMin, 272u);
    EXPECT_EQ(form->DivMax, 65535u);
    EXPECT_EQ(f().DivMin_Label->text(), "272");
    EXPECT_EQ(f().DivMax_Label->text(), "65535");
    EXPECT_EQ(Shown(), (Display{"1000", "25", "", "25.00000", "14.30000"}));
    EXPECT_EQ(f().Step_ComboBox->currentText(), "12,5");

    // The corrected frequencies are written but hidden, the IF and crystal settings are off.
    EXPECT_TRUE(f().RealFreqs_Label->isHidden());
    EXPECT_TRUE(f().RealFreq_Label->isHidden());
    EXPECT_TRUE(f().RealRXFreq_Label->isHidden());
    EXPECT_FALSE(f().XTAL_Edit->isEnabled());
    for (QWidget* off : std::initializer_list<QWidget*>{f().IF_MaskEdit, f().IF_Label1, f().IF_Label2,
                                                        f().InputMode_RadioButton3, f().RXFreq_Label}) {
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    }
    EXPECT_EQ(Background(f().RXFreq_Edit), QApplication::palette().color(QPalette::Button));

    // Divider entry: only its field takes input, and nothing is pending.
    EXPECT_TRUE(f().InputMode_RadioButton1->isChecked());
    EXPECT_TRUE(f().Divider_Edit->isEnabled());
    EXPECT_FALSE(f().Freq_Edit->isEnabled());
    EXPECT_FALSE(f().RXFreq_Edit->isEnabled());
    for (QLineEdit* field : {f().Divider_Edit, f().Freq_Edit, f().RXFreq_Edit}) {
        EXPECT_FALSE(field->isModified()) << field->objectName().toStdString();
    }
}

enum class Entry { Vco, Reception };

struct WorkedExample {
    int mode;
    int step;
    Entry entry;
    const char* intermediate;  // IF field, used with the reception entry
    const char* typed;
    const QString* message;  // nullptr when the entry is accepted
    uint32_t divider;        // held afterwards
    const char* vcoShown;    // VCO field afterwards, for an accepted entry
};

TEST_F(TuningWindowTest, WorkedExamplesByLeavingTheFieldOrPressingEnter) {
    const WorkedExample examples[] = {
        {0, Step12_5, Entry::Vco, "", "100", nullptr, 4000, "100"},
        {0, Step12_5, Entry::Vco, "", "100,0125", &OddFminDivider, 1000, ""},
        {0, Step12_5, Entry::Vco, "", "100,025", nullptr, 4001, "100,025"},
        {0, Step12_5, Entry::Vco, "", "100,01", &OffTheGrid, 1000, ""},
        {0, Step100, Entry::Vco, "", "50", &DividerOutOfRange, 1000, ""},
        {1, Step5, Entry::Vco, "", "21,4", nullptr, 4280, "21,4"},
        {2, Step1, Entry::Vco, "", "1,455", nullptr, 1455, "1,455"},
        {1, Step12_5, Entry::Vco, "", "0", &DividerOutOfRange, 1000, ""},
        {0, Step12_5, Entry::Vco, "", "-100", &OffTheGrid, 1000, ""},
        {2, Step1, Entry::Vco, "", "100.0", &NotANumber, 1000, ""},
        {0, Step12_5, Entry::Vco, "", "1E309", &NotANumber, 1000, ""},  // beyond the double range
        {0, Step12_5, Entry::Reception, "10700", "89,3", nullptr, 4000, "100"},
        {0, Step12_5, Entry::Reception, "-10700", "110,7", nullptr, 4000, "100"},
    };
    for (const Commit commit : {Commit::Leave, Commit::Enter}) {
        for (const WorkedExample& e : examples) {
            SCOPED_TRACE(testing::Message() << e.typed << " in mode " << e.mode << ", step "
                                            << f().Step_ComboBox->itemText(e.step).toStdString() << ", by "
                                            << Name(commit));
            Restart();
            ChooseMode(e.mode);
            ChooseStep(e.step);
            QLineEdit* field = f().Freq_Edit;
            if (e.entry == Entry::Reception) {
                ToggleOnSetupPage(f().UseIF_CheckBox);
                TypeIntermediate(e.intermediate);
                Click(f().InputMode_RadioButton3);
                field = f().RXFreq_Edit;
            } else {
                Click(f().InputMode_RadioButton2);
            }
            ASSERT_TRUE(field->isEnabled());
            const Display before = Shown();

            Type(field, e.typed);
            CommitBy(commit, field);

            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(form->Divider, e.divider);
            if (e.message == nullptr) {
                EXPECT_TRUE(messages.empty());
                EXPECT_EQ(f().Divider_Edit->text(), QString::number(e.divider));
                EXPECT_EQ(f().Freq_Edit->text(), e.vcoShown);
                // A typed reception frequency comes back as typed, through the VCO frequency.
                if (e.entry == Entry::Reception) {
                    EXPECT_EQ(f().RXFreq_Edit->text(), e.typed);
                }
            } else {
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_EQ(messages[0].first, 1);
                EXPECT_EQ(messages[0].second, *e.message);
                // While the box is open the field shows what was typed; afterwards all is as before.
                EXPECT_EQ(seenByBox[0].freq, e.typed);
                EXPECT_EQ(Shown(), before);
            }
            for (QLineEdit* entry : {f().Divider_Edit, f().Freq_Edit, f().RXFreq_Edit}) {
                EXPECT_FALSE(entry->isModified()) << entry->objectName().toStdString();
            }
            if (commit == Commit::Enter) {
                EXPECT_EQ(QApplication::focusWidget(), field);
            }
        }
    }
}

TEST_F(TuningWindowTest, RefusedVcoEntryShowsItsOutOfRangeDividerWhileTheBoxIsOpen) {
    ChooseStep(Step100);
    Click(f().InputMode_RadioButton2);
    Type(f().Freq_Edit, "50");
    Leave();
    ASSERT_EQ(seenByBox.size(), 1u);
    EXPECT_EQ(seenByBox[0].divider, "250");
    EXPECT_EQ(f().Divider_Edit->text(), "1000");
}

struct DividerCase {
    int mode;
    const char* typed;
    bool accepted;
    uint32_t divider;  // held afterwards
};

TEST_F(TuningWindowTest, DividerFieldAcceptsOnlyValuesWithinTheModesLimits) {
    const DividerCase cases[] = {
        {0, "5000", true, 5000},   {1, "5000", true, 5000},   {2, "5000", false, 1000},
        {0, "99999", false, 1000}, {0, "65535", true, 65535}, {0, "65536", false, 1000},
        {0, "272", true, 272},     {1, "271", false, 1000},   {2, "4", true, 4},
        {2, "3", false, 1000},     {2, "4095", true, 4095},   {0, "abc", false, 1000},
        {0, "", false, 1000},      {0, "-5", false, 1000},    {0, "$FA0", true, 4000},
        {1, "12,5", false, 1000},
    };
    for (const Commit commit : {Commit::Leave, Commit::Enter}) {
        for (const DividerCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "'" << c.typed << "' in mode " << c.mode << " by " << Name(commit));
            Restart();
            ChooseMode(c.mode);
            Type(f().Divider_Edit, c.typed);
            CommitBy(commit, f().Divider_Edit);
            EXPECT_EQ(form->Divider, c.divider);
            EXPECT_EQ(f().Divider_Edit->text(), QString::number(c.divider));
            EXPECT_FALSE(f().Divider_Edit->isModified());
            if (c.accepted) {
                EXPECT_TRUE(messages.empty());
            } else {
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_EQ(messages[0], std::make_pair(1, DividerOutOfRange));
                EXPECT_EQ(seenByBox[0].divider, c.typed);
            }
            EXPECT_TRUE(errors.empty());
        }
    }
}

struct ArrowCase {
    int mode;
    const char* start;
    bool up;
    uint32_t divider;
    const char* vcoWithStep100;  // the VCO field once the click has recomputed with the step "100"
};

TEST_F(TuningWindowTest, ArrowsStepByOneAndStopQuietlyAtTheLimits) {
    const ArrowCase cases[] = {
        {0, "65535", true, 65535, "13107"}, {1, "65535", true, 65535, "6553,5"}, {2, "4095", true, 4095, "409,5"},
        {0, "272", false, 272, "54,4"},     {1, "272", false, 272, "27,2"},      {2, "4", false, 4, "0,4"},
        {0, "65534", true, 65535, "13107"}, {2, "5", false, 4, "0,4"},           {1, "1000", true, 1001, "100,1"},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.up ? "up" : "down") << " from " << c.start << " in mode " << c.mode);
        Restart();
        ChooseMode(c.mode);
        EnterDivider(c.start);
        // Chosen in code, so only a recompute shows it.
        f().Step_ComboBox->setCurrentIndex(Step100);
        c.up ? ClickUp() : ClickDown();
        EXPECT_EQ(form->Divider, c.divider);
        EXPECT_EQ(f().Divider_Edit->text(), QString::number(c.divider));
        EXPECT_EQ(f().Freq_Edit->text(), c.vcoWithStep100);
        EXPECT_TRUE(messages.empty());
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(TuningWindowTest, ArrowCommitsTheTypedDividerBeforeStepping) {
    Type(f().Divider_Edit, "5000");
    ClickUp();
    EXPECT_EQ(form->Divider, 5001u);
    EXPECT_EQ(f().Divider_Edit->text(), "5001");
    EXPECT_TRUE(messages.empty());
    // The arrow takes no focus: the user goes on typing where he was.
    EXPECT_EQ(QApplication::focusWidget(), f().Divider_Edit);

    // A refused value is reported, and the step applies to the divider that holds.
    Type(f().Divider_Edit, "99999");
    ClickUp();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].second, DividerOutOfRange);
    EXPECT_EQ(form->Divider, 5002u);
    EXPECT_EQ(f().Divider_Edit->text(), "5002");

    // The same for a typed VCO frequency, and going down.
    Click(f().InputMode_RadioButton2);
    Type(f().Freq_Edit, "100");
    ClickDown();
    EXPECT_EQ(form->Divider, 3999u);
    EXPECT_EQ(f().Freq_Edit->text(), "99,975");
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(TuningWindowTest, EnterCommitsOnlyATypedValue) {
    // A step chosen in code shows only after a recompute.
    Focus(f().Divider_Edit);
    f().Step_ComboBox->setCurrentIndex(Step100);
    PressEnter(f().Divider_Edit);
    EXPECT_EQ(f().Freq_Edit->text(), "25");

    // Text written by the program is no entry for Enter, whatever it says...
    f().Divider_Edit->setText("abc");
    PressEnter(f().Divider_Edit);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(f().Divider_Edit->text(), "abc");
    EXPECT_EQ(form->Divider, 1000u);

    // ...but leaving the field commits whatever it shows.
    Leave();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].second, DividerOutOfRange);
    EXPECT_EQ(Shown(), (Display{"1000", "200", "", "200.00000", "189.30000"}));

    // Other keys released in the field commit nothing.
    Type(f().Divider_Edit, "3000");
    QTest::keyClick(f().Divider_Edit, Qt::Key_Escape);
    QTest::keyClick(f().Divider_Edit, Qt::Key_Home);
    QTest::keyClick(f().Divider_Edit, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(form->Divider, 1000u);
    EXPECT_TRUE(f().Divider_Edit->isModified());
    EXPECT_EQ(messages.size(), 1u);

    // Tab moves the focus on: that is an exit, which commits.
    QTest::keyClick(f().Divider_Edit, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), f().Divider_Edit);
    EXPECT_EQ(form->Divider, 3000u);
}

TEST_F(TuningWindowTest, LeavingAnUnchangedFieldCommitsWhatItShows) {
    // The divider field re-accepts the divider and recomputes.
    Focus(f().Divider_Edit);
    f().Step_ComboBox->setCurrentIndex(Step100);
    Leave();
    EXPECT_EQ(Shown(), (Display{"1000", "200", "", "200.00000", "189.30000"}));

    // The VCO field turns the shown frequency into a divider again, with the step now selected:
    // 200000 kHz / 5 kHz, halved in FMIN.
    Click(f().InputMode_RadioButton2);
    Focus(f().Freq_Edit);
    f().Step_ComboBox->setCurrentIndex(Step5);
    Leave();
    EXPECT_EQ(form->Divider, 20000u);
    EXPECT_EQ(f().Freq_Edit->text(), "200");
    EXPECT_TRUE(messages.empty());
}

TEST_F(TuningWindowTest, ModeChangesClampTheDividerWithoutAMessage) {
    // The typed divider is committed on the way to the mode button, before the mode changes:
    // 5000 is accepted in mode 0 and then clamped, never refused.
    Type(f().Divider_Edit, "5000");
    ChooseMode(2);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form->Divider, 4095u);
    EXPECT_EQ(f().Div_Label->text(), "Делитель");
    EXPECT_EQ(f().Div_Label->x(), 158);
    EXPECT_EQ(f().DivMin_Label->text(), "4");
    EXPECT_EQ(f().DivMax_Label->text(), "4095");
    EXPECT_EQ(f().Divider_Edit->text(), "4095");
    EXPECT_EQ(f().Freq_Edit->text(), "51,1875");

    EnterDivider("100");
    ChooseMode(0);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form->Divider, 272u);
    EXPECT_EQ(f().Div_Label->text(), "Делитель (1/2)");
    EXPECT_EQ(f().Div_Label->x(), 146);
    EXPECT_EQ(f().DivMin_Label->text(), "272");
    EXPECT_EQ(f().DivMax_Label->text(), "65535");
    EXPECT_EQ(f().Freq_Edit->text(), "6,8");

    // Within the limits the divider stays; only the doubling goes.
    EnterDivider("4000");
    EXPECT_EQ(f().Freq_Edit->text(), "100");
    ChooseMode(1);
    EXPECT_EQ(form->Divider, 4000u);
    EXPECT_EQ(f().Freq_Edit->text(), "50");
    EXPECT_EQ(f().Div_Label->x(), 158);
}

struct CrystalCase {
    int crystal;  // item of the crystal list
    const char* typed;
    const char* realVco;
    const char* realReception;
};

TEST_F(TuningWindowTest, CorrectedFrequenciesFollowTheCrystalAtTheNextRecompute) {
    const CrystalCase cases[] = {
        {1, "7201,5", "100.02083", "89.32083"},
        {0, "7200", "160.00000", "149.30000"},
        {1, "0", "0.00000", "-10.70000"},
    };
    for (const CrystalCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " with crystal " << c.crystal);
        Restart();
        EnterDivider("4000");
        ShowPage(f().Setup_TabSheet);
        Click(f().XTAL_RadioGroup->button(c.crystal));
        Click(f().Use_XTAL_Freq_CheckBox);
        EXPECT_TRUE(f().XTAL_Edit->isEnabled());
        EXPECT_FALSE(f().RealFreqs_Label->isHidden());
        EXPECT_FALSE(f().RealFreq_Label->isHidden());
        EXPECT_TRUE(f().RealRXFreq_Label->isHidden());  // only with the IF option

        // Leaving the crystal field checks it and no more.
        Type(f().XTAL_Edit, c.typed);
        Focus(f().UseIF_CheckBox);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(f().RealFreq_Label->text(), "100.00000");
        EXPECT_EQ(f().RealRXFreq_Label->text(), "89.30000");

        // Coming back to the tuning page recomputes.
        ShowPage(f().LC72131_TabSheet);
        EXPECT_EQ(f().RealFreq_Label->text(), c.realVco);
        EXPECT_EQ(f().RealRXFreq_Label->text(), c.realReception);
        EXPECT_EQ(f().Freq_Edit->text(), "100");
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(TuningWindowTest, CrystalFieldThatIsNoNumberSwitchesTheOptionOff) {
    const std::pair<int, const char*> crystals[] = {{1, "7200"}, {0, "4500"}};
    for (const auto& [crystal, nominal] : crystals) {
        for (const char* typed : {"abc", "7200.5", ""}) {
            SCOPED_TRACE(testing::Message() << "'" << typed << "' with crystal " << crystal);
            Restart();
            ToggleOnSetupPage(f().UseIF_CheckBox);  // so that all three corrected labels show
            ShowPage(f().Setup_TabSheet);
            Click(f().XTAL_RadioGroup->button(crystal));
            Click(f().Use_XTAL_Freq_CheckBox);
            EXPECT_FALSE(f().RealRXFreq_Label->isHidden());
            const Display before = Shown();

            Type(f().XTAL_Edit, typed);
            Focus(f().UseIF_CheckBox);
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], std::make_pair(1, NotANumber));
            EXPECT_FALSE(f().Use_XTAL_Freq_CheckBox->isChecked());
            EXPECT_FALSE(f().XTAL_Edit->isEnabled());
            EXPECT_EQ(f().XTAL_Edit->text(), nominal);
            EXPECT_TRUE(f().RealFreqs_Label->isHidden());
            EXPECT_TRUE(f().RealFreq_Label->isHidden());
            EXPECT_TRUE(f().RealRXFreq_Label->isHidden());
            EXPECT_EQ(Shown(), before);
            EXPECT_TRUE(errors.empty());
        }
    }
}

TEST_F(TuningWindowTest, IfOptionSwitchesReceptionEntryAndFallsBackToVcoEntry) {
    ShowPage(f().Setup_TabSheet);
    Click(f().UseIF_CheckBox);
    for (QWidget* on : std::initializer_list<QWidget*>{f().IF_MaskEdit, f().IF_Label1, f().IF_Label2,
                                                       f().InputMode_RadioButton3, f().RXFreq_Label}) {
        EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();
    }
    EXPECT_EQ(f().IF_GroupBox->toolTip(), "Укажите отрицательную величину ПЧ в случае нижней настройки гетеродина");
    EXPECT_EQ(Background(f().RXFreq_Edit), QApplication::palette().color(QPalette::Base));
    EXPECT_TRUE(f().RealRXFreq_Label->isHidden());  // the crystal option is off
    // No recompute yet: the reception field is still empty.
    EXPECT_EQ(f().RXFreq_Edit->text(), "");
    EXPECT_TRUE(f().InputMode_RadioButton1->isChecked());

    ShowPage(f().LC72131_TabSheet);
    EXPECT_EQ(f().RXFreq_Edit->text(), "14,3");
    Click(f().InputMode_RadioButton3);
    EXPECT_FALSE(f().Divider_Edit->isEnabled());
    EXPECT_FALSE(f().Freq_Edit->isEnabled());
    EXPECT_TRUE(f().RXFreq_Edit->isEnabled());

    // Off again while the reception entry is selected: VCO entry, not divider entry.
    ShowPage(f().Setup_TabSheet);
    Click(f().UseIF_CheckBox);
    EXPECT_FALSE(f().UseIF_CheckBox->isChecked());
    EXPECT_TRUE(f().InputMode_RadioButton2->isChecked());
    EXPECT_FALSE(f().InputMode_RadioButton1->isChecked());
    EXPECT_FALSE(f().InputMode_RadioButton3->isChecked());
    EXPECT_FALSE(f().InputMode_RadioButton3->isEnabled());
    EXPECT_FALSE(f().Divider_Edit->isEnabled());
    EXPECT_TRUE(f().Freq_Edit->isEnabled());
    EXPECT_FALSE(f().RXFreq_Edit->isEnabled());
    EXPECT_EQ(Background(f().RXFreq_Edit), QApplication::palette().color(QPalette::Button));
    EXPECT_FALSE(f().IF_MaskEdit->isEnabled());
    EXPECT_FALSE(f().RXFreq_Label->isEnabled());
    EXPECT_EQ(f().IF_GroupBox->toolTip(), "");
    EXPECT_EQ(f().RXFreq_Edit->text(), "14,3");  // until the next recompute

    ShowPage(f().LC72131_TabSheet);
    EXPECT_EQ(f().RXFreq_Edit->text(), "");
    // The corrected reception frequency is still computed with the IF.
    EXPECT_EQ(f().RealRXFreq_Label->text(), "14.30000");

    // Off with another entry selected leaves the entry alone.
    Click(f().InputMode_RadioButton1);
    ToggleOnSetupPage(f().UseIF_CheckBox);
    ToggleOnSetupPage(f().UseIF_CheckBox);
    EXPECT_TRUE(f().InputMode_RadioButton1->isChecked());
    EXPECT_TRUE(f().Divider_Edit->isEnabled());
    EXPECT_FALSE(f().Freq_Edit->isEnabled());
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(TuningWindowTest, CorrectedReceptionShowsWithBothOptionsOn) {
    ToggleOnSetupPage(f().UseIF_CheckBox);
    TypeIntermediate("-10700");
    EnterDivider("4000");
    EXPECT_EQ(f().RXFreq_Edit->text(), "110,7");
    EXPECT_EQ(f().RealRXFreq_Label->text(), "110.70000");
    EXPECT_TRUE(f().RealRXFreq_Label->isHidden());

    ToggleOnSetupPage(f().Use_XTAL_Freq_CheckBox);
    EXPECT_FALSE(f().RealRXFreq_Label->isHidden());
    ToggleOnSetupPage(f().UseIF_CheckBox);
    EXPECT_TRUE(f().RealRXFreq_Label->isHidden());
    EXPECT_FALSE(f().RealFreq_Label->isHidden());
}

TEST_F(TuningWindowTest, ComingBackToTheTuningPageWithTheFocusRecomputes) {
    // The focus on the tabs enters no page: switching back and forth recomputes nothing.
    Focus(f().PageControl->tabBar());
    f().Step_ComboBox->setCurrentIndex(Step100);
    ShowPage(f().Setup_TabSheet);
    ShowPage(f().LC72131_TabSheet);
    EXPECT_EQ(f().Freq_Edit->text(), "25");

    // From a control of the settings page the switch enters the tuning page: also when the
    // control last focused there has been disabled meanwhile, and also from the port-line group,
    // whose check takes the focus to the tabs first.
    struct Switch {
        QWidget* from;
        bool disableLastFocused;
        int step;
        const char* vco;
    };
    const Switch switches[] = {
        {f().UseIF_CheckBox, true, Step5, "10"},
        {f().CE_RadioGroup->button(0), false, Step1, "2"},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.from->objectName().toStdString());
        Click(f().InputMode_RadioButton2);
        ShowPage(f().Setup_TabSheet);
        Focus(s.from);
        f().InputMode_RadioButton2->setEnabled(!s.disableLastFocused);
        f().Step_ComboBox->setCurrentIndex(s.step);
        ShowPage(f().LC72131_TabSheet);
        f().InputMode_RadioButton2->setEnabled(true);
        EXPECT_EQ(f().Freq_Edit->text(), s.vco);
        EXPECT_TRUE(FocusWatch::Contains(f().LC72131_TabSheet, QApplication::focusWidget()));
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(errors.empty());
}

struct BadIntermediate {
    const char* typed;
    const char* error;
};

TEST_F(TuningWindowTest, IfFieldThatIsNoIntegerFailsEveryRecomputeAndChangesNothing) {
    const BadIntermediate cases[] = {
        {"", "'' is not a valid integer value."},
        {"-", "'-' is not a valid integer value."},
        {"1 700", "'1 700' is not a valid integer value."},
    };
    for (const BadIntermediate& c : cases) {
        SCOPED_TRACE(c.typed);
        Restart();
        ToggleOnSetupPage(f().UseIF_CheckBox);
        const Display before = Shown();
        ShowPage(f().Setup_TabSheet);
        Type(f().IF_MaskEdit, c.typed);
        // The field keeps its text when the option goes off; the recompute reads it all the same.
        Click(f().UseIF_CheckBox);
        EXPECT_TRUE(errors.empty());

        ShowPage(f().LC72131_TabSheet);  // entering the page recomputes
        ChooseStep(Step100);
        ClickUp();
        ASSERT_EQ(errors.size(), 3u);
        for (const QString& error : errors) {
            EXPECT_EQ(error, c.error);
        }
        EXPECT_EQ(Shown(), before);
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(TuningWindowTest, ModeChangeMeetingABadIfFieldKeepsWhatItChangedBeforeTheRecompute) {
    EnterDivider("5000");
    ToggleOnSetupPage(f().UseIF_CheckBox);
    const Display before = Shown();
    TypeIntermediate("");
    errors.clear();

    ChooseMode(2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "'' is not a valid integer value.");
    EXPECT_EQ(f().Div_Label->text(), "Делитель");
    EXPECT_EQ(f().Div_Label->x(), 158);
    EXPECT_EQ(f().DivMax_Label->text(), "4095");
    EXPECT_EQ(form->Divider, 4095u);
    EXPECT_EQ(Shown(), before);  // the display still tells of 5000
}

TEST_F(TuningWindowTest, ArrowClickWhoseCommitFailsTakesNoStepAndTheWindowGoesOn) {
    ToggleOnSetupPage(f().UseIF_CheckBox);
    TypeIntermediate("");
    errors.clear();

    // The typed divider is accepted, then the recompute fails: the click ends there.
    Type(f().Divider_Edit, "2000");
    ClickUp();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "'' is not a valid integer value.");
    EXPECT_EQ(form->Divider, 2000u);
    EXPECT_EQ(f().Divider_Edit->text(), "2000");
    EXPECT_TRUE(messages.empty());

    // Mended (leaving the divider field on the way meets the error once more), the window works as before.
    TypeIntermediate("10700");
    for (const QString& error : errors) {
        EXPECT_EQ(error, "'' is not a valid integer value.");
    }
    errors.clear();
    ClickUp();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(form->Divider, 2001u);
    EXPECT_EQ(Shown(), (Display{"2001", "50,025", "39,325", "50.02500", "39.32500"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(TuningWindowTest, ReceptionEntryMeetingABadIfFieldTakesNoStep) {
    ToggleOnSetupPage(f().UseIF_CheckBox);
    Click(f().InputMode_RadioButton3);
    TypeIntermediate("-");
    errors.clear();

    Type(f().RXFreq_Edit, "89,3");
    ClickDown();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "'-' is not a valid integer value.");
    EXPECT_EQ(form->Divider, 1000u);
    EXPECT_EQ(f().Freq_Edit->text(), "25");
    EXPECT_EQ(f().RXFreq_Edit->text(), "89,3");

    TypeIntermediate("10700");
    errors.clear();
    Type(f().RXFreq_Edit, "89,3");
    PressEnter(f().RXFreq_Edit);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form->Divider, 4000u);
    EXPECT_EQ(Shown(), (Display{"4000", "100", "89,3", "100.00000", "89.30000"}));
}

struct TooLarge {
    int step;
    const char* typed;
    const char* error;
};

TEST_F(TuningWindowTest, VcoTooLargeForTheArithmeticEndsInAFloatingPointError) {
    const TooLarge cases[] = {
        {Step12_5, "1E306", "Floating point overflow."},
        {Step1, "1E16", "Invalid floating point operation."},
        {Step1, "9,3E15", "Invalid floating point operation."},
    };
    for (const Commit commit : {Commit::Leave, Commit::Enter}) {
        for (const TooLarge& c : cases) {
            SCOPED_TRACE(testing::Message() << c.typed << " by " << Name(commit));
            Restart();
            ChooseStep(c.step);
            Click(f().InputMode_RadioButton2);
            const Display before = Shown();
            Type(f().Freq_Edit, c.typed);
            CommitBy(commit, f().Freq_Edit);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], c.error);
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(form->Divider, 1000u);
            Display now = Shown();
            EXPECT_EQ(now.freq, c.typed);  // nothing rewrote the field
            now.freq = before.freq;
            EXPECT_EQ(now, before);
        }
    }
}

// Values the window itself shows are taken back as they are: the grid check no longer refuses a
// product that differs from the typed value in its last binary digit.
TEST_F(TuningWindowTest, ShownFrequenciesCommitBackToTheirDivider) {
    const struct {
        int mode;
        int step;
        const char* divider;
        const char* vcoShown;
    } cases[] = {
        {2, 11, "1001", "1,001"},  // AMIN 0.5-10 MHz, 1 kHz
        {0, 0, "322", "64,4"},     // FMIN, 100 kHz
    };
    for (const auto& c : cases) {
        ChooseMode(c.mode);
        ChooseStep(c.step);
        EnterDivider(c.divider);
        ASSERT_EQ(f().Freq_Edit->text(), c.vcoShown);
        Click(f().InputMode_RadioButton2);
        Focus(f().Freq_Edit);
        Leave();  // leaving it unchanged commits what it shows
        Type(f().Freq_Edit, c.vcoShown);
        PressEnter(f().Freq_Edit);
        EXPECT_TRUE(messages.empty()) << c.vcoShown << ": " << messages.front().second.toStdString();
        EXPECT_EQ(form->Divider, QString(c.divider).toUInt());
        EXPECT_EQ(f().Freq_Edit->text(), c.vcoShown);
        Click(f().InputMode_RadioButton1);
        messages.clear();
    }
}

// A value that overflows when it is taken to a double stops the recompute after the fields already
// written, in the order of the display: the divider and the VCO field show the new tuning and are no
// longer marked changed, so a second Enter raises nothing more.
TEST_F(TuningWindowTest, OverflowInTheCorrectedFrequencyLeavesTheFieldsBeforeItWritten) {
    ShowPage(f().Setup_TabSheet);
    Click(f().XTAL_RadioGroup->button(0));  // 4,5 MHz
    Click(f().Use_XTAL_Freq_CheckBox);
    Type(f().XTAL_Edit, "1,7E308");
    Focus(f().UseIF_CheckBox);
    ShowPage(f().LC72131_TabSheet);
    ChooseStep(0);  // 100 kHz
    ASSERT_TRUE(errors.empty());

    Type(f().Divider_Edit, "30000");
    PressEnter(f().Divider_Edit);
    ASSERT_EQ(errors, std::vector<QString>{"Floating point overflow."});
    EXPECT_EQ(form->Divider, 30000u);
    EXPECT_EQ(f().Divider_Edit->text(), "30000");
    EXPECT_FALSE(f().Divider_Edit->isModified());
    EXPECT_EQ(f().Freq_Edit->text(), "6000");
    PressEnter(f().Divider_Edit);
    EXPECT_EQ(errors.size(), 1u);
}

class PointSeparatorWindowTest : public TuningWindowTest {
protected:
    char Separator() const override { return '.'; }
};

TEST_F(PointSeparatorWindowTest, StartsAndShowsFractionsWithAPoint) {
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Shown(), (Display{"1000", "25", "", "25.00000", "14.30000"}));

    Click(f().InputMode_RadioButton2);
    Type(f().Freq_Edit, "100.025");
    Leave();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(form->Divider, 4001u);
    EXPECT_EQ(f().Freq_Edit->text(), "100.025");
}

}  // namespace
