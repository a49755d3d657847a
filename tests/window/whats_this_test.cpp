// Help in the window: every control explains itself (its What's This text, or that of the group it
// stands in), and F1 or Shift+F1 opens that text for the control in focus, in the window's language.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWhatsThis>

#include "form_fixture.h"
#include "service/language.h"
#include "widgets/radio_group.h"
#include "widgets/status_bar.h"

namespace {

// The What's This text a help request on `widget` opens: its own, or the nearest parent's below the
// window.
QString Explanation(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        if (!w->whatsThis().isEmpty()) {
            return w->whatsThis();
        }
    }
    return {};
}

// Records the widget whose text a help request opened: the last one the request reached.
class HelpRequests : public QObject {
public:
    HelpRequests() { qApp->installEventFilter(this); }
    ~HelpRequests() override { qApp->removeEventFilter(this); }
    const QWidget* answered = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WhatsThis && watched->isWidgetType()) {
            answered = static_cast<QWidget*>(watched);
        }
        return false;
    }
};

bool WhatsThisShown() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && QLatin1String(top->metaObject()->className()) == QLatin1String("QWhatsThat")) {
            return true;
        }
    }
    return false;
}

class WhatsThisTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        ShowActive();
    }
    void TearDown() override {
        QWhatsThis::hideText();
        QApplication::processEvents();
        FormFixture::TearDown();
    }

    // Focuses `control` on its page and asks for help with `key`.
    void AskFor(QWidget* control, QWidget* page, QKeyCombination key) {
        QWhatsThis::hideText();
        QApplication::processEvents();
        f().PageControl->setCurrentWidget(page);
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control->hasFocus()) << control->objectName().toStdString();
        QTest::keyClick(control, key.key(), key.keyboardModifiers());
        QApplication::processEvents();
    }
};

// Every control a user can change or read: buttons, boxes, lists, fields, the choice groups and the
// status bar. A control's text is its own or its group's, never the window's general one.
TEST_F(WhatsThisTest, EveryControlExplainsItself) {
    QStringList unexplained;
    const QString general = f().PageControl->whatsThis();
    ASSERT_FALSE(general.isEmpty());
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(widget) != nullptr || qobject_cast<QComboBox*>(widget) != nullptr ||
                             qobject_cast<QLineEdit*>(widget) != nullptr || qobject_cast<RadioGroup*>(widget) != nullptr ||
                             qobject_cast<PanelStatusBar*>(widget) != nullptr;
        const bool partOfAnother = qobject_cast<QTabBar*>(widget->parentWidget()) != nullptr ||  // its scroll arrows
                                   qobject_cast<QComboBox*>(widget->parentWidget()) != nullptr;
        if (!control || partOfAnother || widget->window() != form) {
            continue;
        }
        const QString text = Explanation(widget);
        if (text.isEmpty() || (text == general && widget != f().PageControl)) {
            unexplained << widget->objectName();
        }
    }
    EXPECT_TRUE(unexplained.isEmpty()) << unexplained.join(' ').toStdString();
}

// F1 opens the text of the control in focus, or of its group; so does Qt's own Shift+F1.
TEST_F(WhatsThisTest, F1AndShiftF1ExplainTheControlInFocus) {
    HelpRequests requests;
    const struct {
        QWidget* control;
        QWidget* page;
        QWidget* explained;  // whose text opens
    } cases[] = {
        {f().Divider_Edit, f().LC72131_TabSheet, f().Divider_Edit},
        {f().Step_ComboBox, f().LC72131_TabSheet, f().Step_ComboBox},
        {f().Send_BitBtn, f().LC72131_TabSheet, f().Send_BitBtn},
        {f().InputMode_RadioButton2, f().LC72131_TabSheet, f().InputMode_GroupBox},
        {f().UL_RadioGroup->button(2), f().LC72131_TabSheet, f().UL_RadioGroup},
        {f().LM_Send_BitBtn, f().LM7001_TabSheet, f().LM_Send_BitBtn},
        {f().CE_RadioGroup->button(0), f().Setup_TabSheet, f().CE_RadioGroup},
        {f().IF_MaskEdit, f().Setup_TabSheet, f().IF_MaskEdit},
    };
    f().UseIF_CheckBox->setChecked(true);  // the IF field takes the focus only while it is on
    for (const auto& c : cases) {
        const std::string name = c.control->objectName().toStdString() + " (" +
                                 c.control->parentWidget()->objectName().toStdString() + ")";
        requests.answered = nullptr;
        AskFor(c.control, c.page, Qt::Key_F1);
        EXPECT_TRUE(WhatsThisShown()) << name;
        EXPECT_EQ(requests.answered, c.explained) << name;
        EXPECT_FALSE(Explanation(c.control).isEmpty()) << name;

        AskFor(c.control, c.page, Qt::ShiftModifier | Qt::Key_F1);
        EXPECT_TRUE(WhatsThisShown()) << name << ": Shift+F1";
    }
}

// The texts follow the window's language; the tooltips stay as they were.
TEST(WhatsThisLanguage, TheTextsAreTranslatedAndTheTooltipsStay) {
    const struct {
        Language language;
        const char* divider;
        const char* tooltip;
    } cases[] = {
        {Language::Russian, "Делитель, передаваемый в битах P0–P15.", "Подробности смотрите в документации!"},
        {Language::English, "The divider sent in P0–P15.", "See the documentation for details!"},
    };
    for (const auto& c : cases) {
        UseLanguage(c.language);
        RecordingPort port;
        WindowOnPort window(port);
        Ui::MainForm& f = window.form->ui();
        EXPECT_THAT(f.Divider_Edit->whatsThis().toStdString(), ::testing::StartsWith(c.divider));
        EXPECT_EQ(f.DOctrl_RadioGroup->toolTip().toStdString(), c.tooltip);
        EXPECT_NE(window.form->ScanButton()->whatsThis(), QString());
        DropLanguage();
    }
}

}  // namespace
