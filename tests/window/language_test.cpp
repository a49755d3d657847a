// The window and every message in the user's language: which language a locale gives, that nothing
// Russian is left in English, that no text is clipped in either language, and that every text of
// the program went through Qt Linguist.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QXmlStreamReader>
#include <csignal>

#include "service/language.h"
#include "window/scan/scan_window.h"
#include "form_fixture.h"
#include "widgets/radio_group.h"
#include "widgets/status_bar.h"

namespace {

using ::testing::HasSubstr;

// True when any character lies in U+0400–U+04FF, the basic Cyrillic block; an empty text gives
// false. Letters outside that block do not count.
bool HasCyrillic(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x400 && c.unicode() <= 0x4FF; });
}

// ChooseLanguage takes the user's languages in order and returns the first one the program speaks.
// "C" and "POSIX" give the text as written. A list with no Russian or English in it, or an empty
// list, gives English. For example, {"de-DE", "ru-RU"} passes over German and lands on Russian.
TEST(Language, TheFirstLanguageTheProgramSpeaksWins) {
    const struct {
        QStringList uiLanguages;
        Language expected;
    } cases[] = {
        {{"C"}, Language::AsWritten},
        {{"POSIX"}, Language::AsWritten},
        {{"ru-RU", "ru"}, Language::Russian},
        {{"en-US", "en"}, Language::English},
        {{"en-GB", "ru-RU"}, Language::English},
        {{"ru-RU", "en-US"}, Language::Russian},
        {{"de-DE", "de"}, Language::English},    // no German: English
        {{"de-DE", "ru-RU"}, Language::Russian},  // German first, then the first one the program speaks
        {{"uk-UA", "en"}, Language::English},
        {{}, Language::English},
    };
    for (const auto& c : cases) {
        // The message joins the case's language list, so a failure names the case that broke.
        EXPECT_EQ(ChooseLanguage(c.uiLanguages), c.expected) << c.uiLanguages.join(',').toStdString();
    }
}

// The program as started from a shell with these locale variables: what it says about a port that
// is not there.
QString PortWarningUnder(const QStringList& variables) {
    // Starts from the test's own environment so that PATH and the rest stay. Every locale variable
    // is taken out, so only the case's variables choose the language. DISPLAY and WAYLAND_DISPLAY
    // are taken out too, so the program gets no display from the test's session.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "DISPLAY", "WAYLAND_DISPLAY"}) {
        environment.remove(QString::fromLatin1(name));
    }
    for (const QString& variable : variables) {
        // Each entry is "NAME=value", split at its first '='. Because section('=', 1) keeps the
        // rest of the string, any later '=' stays in the value.
        environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    // Makes waitForReadyRead wait on standard error, where the port warning is written.
    process.setReadChannel(QProcess::StandardError);
    // A port path that is not expected to exist, run with --headless, makes the program print its
    // warning about the port.
    process.start(QStringLiteral(LPTSYNTH_BINARY),
                  {QStringLiteral("--headless"), QStringLiteral("--port"), QStringLiteral("/dev/parport-lptsynth-none")});
    EXPECT_TRUE(process.waitForStarted());
    QByteArray err;
    // Reads until the warning's closing hint "lptsynth --simulate" has arrived, or until 60
    // seconds pass with no new output. That hint is taken as the end of the warning.
    while (!err.contains("lptsynth --simulate") && process.waitForReadyRead(60000)) {
        err += process.readAllStandardError();
    }
    // The program does not end by itself after the warning, so it is sent SIGTERM and then waited
    // for.
    kill(static_cast<pid_t>(process.processId()), SIGTERM);
    EXPECT_TRUE(process.waitForFinished(60000));
    // Whatever arrived after the last read is added, so nothing written before exit is lost.
    return QString::fromUtf8(err + process.readAllStandardError());
}

// The cases show the order of the locale variables. LANGUAGE comes before LC_ALL, and LC_ALL
// before LC_MESSAGES and LANG, so "LC_ALL=C" over an English LANG still gives Russian. An unset
// locale or "C" gives the texts as written (Russian). A language the program lacks (German) gives
// English.
TEST(Language, TheLocaleChoosesTheLanguageOfTheMessages) {
    const QString russian = QStringLiteral("Не удалось открыть параллельный порт");
    const QString english = QStringLiteral("Could not open parallel port");
    const struct {
        QStringList variables;
        QString expected;
    } cases[] = {
        {{"LANG=en_US.UTF-8"}, english},
        {{"LANG=ru_RU.UTF-8"}, russian},
        {{"LANG=C"}, russian},
        {{}, russian},
        {{"LANG=en_US.UTF-8", "LC_ALL=C"}, russian},
        {{"LANG=ru_RU.UTF-8", "LANGUAGE=en:ru"}, english},
        {{"LANG=de_DE.UTF-8"}, english},
        {{"LANG=ru_RU.UTF-8", "LC_MESSAGES=en_GB.UTF-8"}, english},
    };
    for (const auto& c : cases) {
        const QString err = PortWarningUnder(c.variables);
        EXPECT_THAT(err.toStdString(), HasSubstr(c.expected.toStdString())) << c.variables.join(' ').toStdString();
        // An English warning must also hold no Cyrillic at all, so a half-translated message
        // fails. A Russian case only has to contain its phrase.
        if (c.expected == english) {
            EXPECT_FALSE(HasCyrillic(err)) << err.toStdString();
        }
    }
}

// Every source text of the English translation, read from the .ts in the source tree.
struct SourceText {
    // The text of the <name> element of the context this source belongs to.
    QString context;
    QString text;
};

// Streams the .ts file. Each <name> start element sets the current context, and each <source> is
// recorded under the context seen last. A file that fails to open is reported, but the function
// still returns, with an empty list.
std::vector<SourceText> TranslationSources() {
    QFile file(QStringLiteral(LPTSYNTH_SOURCE_DIR "/translations/lptsynth_en.ts"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    std::vector<SourceText> sources;
    QString context;
    while (!xml.atEnd()) {
        // Only start elements matter; readElementText reads up to the matching end element.
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            sources.push_back({context, xml.readElementText()});
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return sources;
}

// The window built in one language; the translations go when the test ends.
class WindowInLanguage : public FormFixture, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        // The translations must be installed before the window is built, because the window's
        // texts are set when it is constructed.
        UseLanguage(GetParam());
        FormFixture::SetUp();
        ShowActive();
    }
    void TearDown() override {
        // Runs in the reverse order of SetUp: the window goes first, then the translations, so the
        // next test starts with none installed.
        FormFixture::TearDown();
        DropLanguage();
    }

    // Shows each page in turn and hands `visit` every visible control on it.
    void OnEveryPage(const std::function<void(QWidget*)>& visit) {
        QTabWidget* pages = f().PageControl;
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            // Lets the page switch show and hide its widgets before their visibility is checked.
            QApplication::processEvents();
            visit(form);
            for (QWidget* widget : form->findChildren<QWidget*>()) {
                // The window() check skips widgets that are children of the form but sit in a
                // top-level window of their own.
                if (widget->isVisible() && widget->window() == form) {
                    visit(widget);
                }
            }
        }
        // The band scan's window, as it opens.
        pages->setCurrentIndex(0);
        // The scan window is opened from the first page and visited separately, because its
        // widgets belong to another window. It is closed afterwards.
        form->OpenScanWindow();
        QApplication::processEvents();
        visit(form->Scan());
        for (QWidget* widget : form->Scan()->findChildren<QWidget*>()) {
            if (widget->isVisible()) {
                visit(widget);
            }
        }
        form->Scan()->close();
    }
};

QStringList TextsOf(QWidget* widget) {
    // Tooltip, what's-this text and the "hint" property are always collected, even when empty. A
    // top-level widget adds its title.
    QStringList texts = {widget->toolTip(), widget->whatsThis(), widget->property("hint").toString()};
    if (widget->isWindow()) {
        texts << widget->windowTitle();
    }
    // Only the first matching branch runs. QLabel is tested before QAbstractButton, and check
    // boxes, radio buttons and push buttons all fall under the button branch.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        texts << label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        texts << button->text();
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        texts << group->title();
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        for (int i = 0; i < combo->count(); ++i) {
            texts << combo->itemText(i);
        }
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
            texts << tabs->tabText(i);
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        texts << edit->text() << edit->placeholderText();
    } else if (auto* bar = qobject_cast<PanelStatusBar*>(widget)) {
        for (int i = 0; i < PanelStatusBar::PanelCount; ++i) {
            texts << bar->panelText(i);
        }
    }
    return texts;
}

// Where a control's text is drawn, in its parent's coordinates: as wide as the text, and as high as
// its letters (a label's font may be taller than the label; that clips nothing).
QRect InkOf(QWidget* widget) {
    const QFontMetrics metrics = widget->fontMetrics();
    int left = 0;
    int width = 0;
    // An unwrapped label's ink is the bounding box of its text within the contents rectangle,
    // placed by the label's alignment. A word-wrapped label drops through to the last branch and
    // counts as its whole geometry.
    if (auto* label = qobject_cast<QLabel*>(widget); label && !label->wordWrap()) {
        const QRect text = metrics.boundingRect(label->contentsRect(), static_cast<int>(label->alignment()), label->text());
        left = text.left();
        width = text.width();
    } else if (qobject_cast<QCheckBox*>(widget) != nullptr || qobject_cast<QRadioButton*>(widget) != nullptr) {
        auto* button = static_cast<QAbstractButton*>(widget);
        QStyleOptionButton option;
        option.initFrom(button);
        const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
        const QRect contents = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
        // For a check box or radio button the ink starts at the widget's left edge and runs past
        // the indicator to the end of the text.
        width = contents.left() + metrics.horizontalAdvance(button->text());
    } else {
        return widget->geometry();
    }
    // The height covers the letters of every line, centred on the widget. For example, with ascent
    // 12, line spacing 16 and two lines, half = (12 + 16) / 2 = 14, giving a box 28 pixels high
    // around the middle. The result is moved into the parent's coordinates.
    const int lines = static_cast<int>(widget->property("text").toString().count('\n')) + 1;
    const int middle = widget->height() / 2;
    const int half = (metrics.ascent() + (lines - 1) * metrics.lineSpacing()) / 2;
    return QRect(left, middle - half, width, 2 * half).translated(widget->pos());
}

// What of a control's text would not show: empty when it all fits.
QString Clipped(QWidget* widget) {
    const QFontMetrics metrics = widget->fontMetrics();
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->text().isEmpty()) {
            return {};
        }
        // Wrapped text fails when it needs more height at the label's current width than the label
        // has.
        if (label->wordWrap()) {
            return label->heightForWidth(label->width()) > label->height() ? QStringLiteral("wrapped text too high")
                                                                             : QString();
        }
        // The ink is brought back into the label's own coordinates; it must lie within columns 0
        // to width − 1.
        const QRect ink = InkOf(label).translated(-label->pos());
        return ink.left() >= 0 && ink.right() < label->width() ? QString() : QStringLiteral("text wider than the label");
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        // Text, icon (its width plus 4) and a margin on each side must fit the button. For
        // example, 60 px of text, no icon and a 6 px margin need a width of at least 72.
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin);
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        return metrics.horizontalAdvance(button->text()) + icon + 2 * margin <= button->width()
                   ? QString()
                   : QStringLiteral("text wider than the button (%1 px of text in %2 px)")
                         .arg(metrics.horizontalAdvance(button->text()))
                         .arg(button->width());
    }
    if (qobject_cast<QCheckBox*>(widget) != nullptr || qobject_cast<QRadioButton*>(widget) != nullptr) {
        // InkOf is in the parent's coordinates, as geometry() is, so the two right edges compare
        // directly.
        return InkOf(widget).right() <= widget->geometry().right() ? QString() : QStringLiteral("text past the box");
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        if (group->title().isEmpty()) {
            return {};
        }
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        // The title must leave as much room on the right as the style's label offset gives on the
        // left. For example, offset 8 and a 100 px title need a width of at least 116.
        return label.left() + metrics.horizontalAdvance(group->title()) <= group->width() - label.left()
                   ? QString()
                   : QStringLiteral("title wider than the group");
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        // Each item is measured against the style's edit field, not the whole combo box. The first
        // item that is too wide is reported.
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        for (int i = 0; i < combo->count(); ++i) {
            if (metrics.horizontalAdvance(combo->itemText(i)) > field.width()) {
                return QStringLiteral("item '%1' (%2 px) wider than the field (%3 px)").arg(combo->itemText(i)).arg(metrics.horizontalAdvance(combo->itemText(i))).arg(field.width());
            }
        }
        return {};
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        // The tab bar's preferred width must fit the tab widget.
        return tabs->tabBar()->sizeHint().width() <= tabs->width() ? QString() : QStringLiteral("tabs wider than the pages");
    }
    if (auto* bar = qobject_cast<PanelStatusBar*>(widget)) {
        for (int i = 0; i < PanelStatusBar::PanelCount; ++i) {
            // PanelStatusBar::Fits decides each panel; the first panel whose text does not fit is
            // reported.
            if (!bar->Fits(i, bar->panelText(i))) {
                return QStringLiteral("panel %1 cut: '%2'").arg(i).arg(bar->panelText(i));
            }
        }
    }
    return {};
}

// A text that runs into a neighbour or out of its parent is clipped as surely as one cut short.
QString Crowded(QWidget* widget) {
    // Only labels, check boxes and radio buttons are checked. Top-level widgets and widgets
    // without a parent are passed over.
    const bool hasText = qobject_cast<QLabel*>(widget) != nullptr || qobject_cast<QCheckBox*>(widget) != nullptr ||
                         qobject_cast<QRadioButton*>(widget) != nullptr;
    QWidget* parent = widget->parentWidget();
    if (!hasText || parent == nullptr || widget->isWindow()) {
        return {};
    }
    const QRect ink = InkOf(widget);
    // Empty ink, such as a label with no text, cannot crowd anything.
    if (ink.isEmpty()) {
        return {};
    }
    // The ink is in the parent's coordinates, so it is compared with the parent's own rect.
    if (!parent->rect().contains(ink)) {
        return QStringLiteral("text out of %1").arg(parent->objectName());
    }
    for (QObject* child : parent->children()) {
        auto* sibling = qobject_cast<QWidget*>(child);
        if (sibling == nullptr || sibling == widget || !sibling->isVisible()) {
            continue;
        }
        // A sibling without text counts as its whole geometry, so a label's text running over a
        // neighbouring field is caught. Only the first sibling hit is reported.
        if (ink.intersects(InkOf(sibling))) {
            return QStringLiteral("text runs into %1").arg(sibling->objectName());
        }
    }
    return {};
}

TEST_P(WindowInLanguage, NoTextIsClippedOrRunsIntoAnother) {
    // Every control the options bring out: the real frequencies, the reception fields, the counter's
    // readouts, the monitored pins.
    for (QCheckBox* option : {f().Use_XTAL_Freq_CheckBox, f().UseIF_CheckBox, f().LM_UseIF_CheckBox,
                              f().ActivateIFC_CheckBox, f().MonitorOn_CheckBox}) {
        option->setChecked(true);
    }
    // Timer1Timer is called directly to fill in the readouts. The two assertions confirm that the
    // options really brought out their controls.
    form->Timer1Timer();
    ASSERT_TRUE(f().RealFreqs_Label->isVisibleTo(form));
    ASSERT_TRUE(f().IFC_Freq_Label2->isVisibleTo(form));
    QStringList problems;
    OnEveryPage([&](QWidget* widget) {
        for (const QString& problem : {Clipped(widget), Crowded(widget)}) {
            if (!problem.isEmpty()) {
                problems << widget->objectName() + QStringLiteral(": ") + problem;
            }
        }
    });
    // Widgets outside the pages are visited once per page, so their problems would otherwise
    // repeat.
    problems.removeDuplicates();
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

// The form gives its translated lists after their choices; the choices hold all the same.
TEST_P(WindowInLanguage, EveryListKeepsTheFormsChoice) {
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
    // An index of 0 or more means the group has a chosen item after the translated items were set.
    for (const RadioGroup* group : form->findChildren<RadioGroup*>()) {
        EXPECT_GE(group->itemIndex(), 0) << group->objectName().toStdString();
    }
    EXPECT_EQ(f().Mode_RadioGroup->itemIndex(), 0);
    EXPECT_EQ(f().XTAL_RadioGroup->itemIndex(), 1);
    EXPECT_TRUE(f().XTAL_RadioGroup->button(1)->isChecked());
}

// The status bar's texts fit their panels: the sending modes, and what a transfer shows while it runs.
TEST_P(WindowInLanguage, TheStatusBarsTextsFit) {
    PanelStatusBar* bar = f().StatusBar;
    // Panel 2 is checked after a timer tick in both continuous and single sending.
    for (bool continuous : {true, false}) {
        f().AutoSend_CheckBox->setChecked(continuous);
        form->Timer1Timer();
        EXPECT_FALSE(bar->panelText(2).isEmpty());
        EXPECT_TRUE(bar->Fits(2, bar->panelText(2))) << bar->panelText(2).toStdString();
    }
    // Looked up in the "StatusBarActivity" context; when no translation is installed, the text
    // stays as written.
    const QString writing = QCoreApplication::translate("StatusBarActivity", "Запись");
    const QString reading = QCoreApplication::translate("StatusBarActivity", "Чтение");
    EXPECT_TRUE(bar->Fits(1, writing)) << writing.toStdString();
    EXPECT_TRUE(bar->Fits(0, reading)) << reading.toStdString();
}

// The unlock widths are microseconds of phase error: the English items say so; the Russian ones keep
// the texts the chip's users know.
TEST_P(WindowInLanguage, TheUnlockWidthsReadInTheLanguagesUnits) {
    // The English items use ± and µs; the other languages keep the texts as written.
    const QStringList expected = GetParam() == Language::English
                                     ? QStringList{"OFF", "0", "±0.55 µs", "±1.11 µs"}
                                     : QStringList{"OFF", "0", "+/-0.55 ms", "+/-1.11 ms"};
    EXPECT_EQ(f().UL_RadioGroup->items(), expected);
    for (int item = 0; item < expected.size(); ++item) {
        EXPECT_EQ(f().UL_RadioGroup->button(item)->text(), expected[item]);
    }
    EXPECT_EQ(f().UL_RadioGroup->itemIndex(), 2) << "the chip's default, ±0.55 µs";
}

TEST_P(WindowInLanguage, TheBoxTitlesAndQtsOwnTextsFollowTheLanguage) {
    const bool russian = GetParam() == Language::Russian;
    // The titles are expected in English both under English and under the texts as written; only
    // Russian gives Russian titles. Likewise, Qt's own texts stay untranslated unless Russian is
    // chosen.
    EXPECT_EQ(MessageBoxTitleForKind(1), russian ? QStringLiteral("Предупреждение") : QStringLiteral("Warning"));
    EXPECT_EQ(MessageBoxTitleForKind(2), russian ? QStringLiteral("Ошибка") : QStringLiteral("Error"));
    // A text of Qt's own: the line edit's context menu.
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"),
              russian ? QStringLiteral("&Отменить действие") : QStringLiteral("&Undo"));
}

// The name function gives each language a readable part in the test's name.
INSTANTIATE_TEST_SUITE_P(Languages, WindowInLanguage,
                         ::testing::Values(Language::AsWritten, Language::Russian, Language::English),
                         [](const ::testing::TestParamInfo<Language>& language) {
                             switch (language.param) {
                                 case Language::AsWritten: return "C";
                                 case Language::Russian: return "Russian";
                                 case Language::English: return "English";
                             }
                             return "";
                         });

// The same fixture, run in English only.
class EnglishWindow : public WindowInLanguage {};

TEST_P(EnglishWindow, NoRussianIsLeftInAnyControl) {
    QStringList russian;
    // Collects every Cyrillic text of every visible control on every page and in the scan window.
    OnEveryPage([&](QWidget* widget) {
        for (const QString& text : TextsOf(widget)) {
            if (HasCyrillic(text)) {
                russian << widget->objectName() + QStringLiteral(": ") + text;
            }
        }
    });
    russian.removeDuplicates();
    EXPECT_TRUE(russian.isEmpty()) << russian.join('\n').toStdString();
}

// Every text of the program in English, with the same places for its values.
TEST_P(EnglishWindow, EveryMessageReadsInEnglishWithItsValues) {
    // Matches %1 to %9. Both sides' placeholders are sorted and deduplicated, so the order and the
    // repeats may differ but the set must be the same. For example, "%2 … %1" and "%1 of %2" both
    // give {%1, %2}.
    const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    const std::vector<SourceText> sources = TranslationSources();
    // More than 100 sources shows that the right .ts file was read.
    ASSERT_GT(sources.size(), 100u);
    for (const SourceText& source : sources) {
        const QString english = QCoreApplication::translate(source.context.toUtf8().constData(), source.text.toUtf8().constData());
        const std::string where = source.context.toStdString() + ": " + source.text.toStdString();
        EXPECT_FALSE(HasCyrillic(english)) << where;
        EXPECT_FALSE(english.trimmed().isEmpty()) << where;
        QStringList asked, given;
        for (const auto& match : placeholder.globalMatch(source.text)) {
            asked << match.captured();
        }
        for (const auto& match : placeholder.globalMatch(english)) {
            given << match.captured();
        }
        asked.sort();
        given.sort();
        asked.removeDuplicates();
        given.removeDuplicates();
        EXPECT_EQ(asked, given) << where << " -> " << english.toStdString();
    }
}

// What the user meets first: a refused entry, the line conflict and the window's title.
TEST_P(EnglishWindow, TheMessagesOfTheWindowAreEnglish) {
    f().Divider_Edit->setText(QStringLiteral("1"));
    form->Divider_EditExit();
    f().CE_RadioGroup->setItemIndex(f().CL_RadioGroup->itemIndex());
    form->LPTLines_GroupBoxExit();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].second, QStringLiteral("Warning! The divider value is not allowed!"));
    EXPECT_EQ(messages[1].second, QStringLiteral("Warning!\nTwo lines cannot be wired to the same port pin!"));
    EXPECT_EQ(form->windowTitle().left(22), QStringLiteral("LC72131 and LM7001 fre"));
}

INSTANTIATE_TEST_SUITE_P(Languages, EnglishWindow, ::testing::Values(Language::English),
                         [](const ::testing::TestParamInfo<Language>&) { return "English"; });

// Removes comments, and gives every string literal of a C++ source with its neighbours joined, as
// the compiler sees it ("a" "b" is "ab").
QStringList StringLiterals(const QString& code) {
    QStringList literals;
    QString current;
    // Set after a string literal; cleared by the first character that is neither whitespace nor
    // part of a comment.
    bool open = false;  // a literal that the next one may continue
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        // A line comment is skipped to its newline; with no newline left, the scan ends.
        if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
            i = code.indexOf('\n', i);
            if (i < 0) break;
            continue;
        }
        if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
            i = code.indexOf(QStringLiteral("*/"), i) + 1;
            continue;
        }
        if (c == '\'') {  // a character literal, or a digit separator
            // The closing quote is searched for from two characters on, or three after a
            // backslash: 'a' finds its quote at i + 2, and '\n' at i + 3. If no closing quote is
            // found, only the opening quote is passed over.
            const qsizetype end = code.indexOf('\'', i + (code.mid(i + 1, 1) == QStringLiteral("\\") ? 3 : 2));
            i = end < 0 ? i : end;
            continue;
        }
        // Characters are copied until a quote that is not escaped. \n and \t become a newline and
        // a tab; any other escape keeps the escaped character, so \" gives a quote. The copy
        // appends to current, which is how neighbouring literals join.
        if (c == '"') {
            for (++i; i < code.size() && code[i] != '"'; ++i) {
                if (code[i] == '\\' && i + 1 < code.size()) {
                    const QChar escaped = code[++i];
                    current += escaped == 'n' ? QChar('\n') : escaped == 't' ? QChar('\t') : escaped;
                } else {
                    current += code[i];
                }
            }
            open = true;
            continue;
        }
        // Whitespace leaves an open literal open, so "a" "b" joins into "ab".
        if (c.isSpace()) {
            continue;
        }
        // Any other character ends the joined literal; in tr("a" "b"), for example, the ')' pushes
        // "ab".
        if (open) {
            literals << current;
            current.clear();
            open = false;
        }
    }
    // A literal that ends the file is still recorded.
    if (open) {
        literals << current;
    }
    return literals;
}

// A Russian text the translation does not know would show in Russian to an English user.
TEST(Language, EveryRussianTextOfTheProgramIsInTheTranslation) {
    QSet<QString> known;
    for (const SourceText& source : TranslationSources()) {
        known.insert(source.text);
    }
    QStringList unknown;
    // Walks every .cpp and .h file under src, including its subdirectories.
    QDirIterator files(QStringLiteral(LPTSYNTH_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    int withRussian = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QString& literal : StringLiterals(QString::fromUtf8(file.readAll()))) {
            if (HasCyrillic(literal)) {
                ++withRussian;
                // A Cyrillic literal must equal a source text of the .ts exactly; the comparison
                // is made after escapes are decoded and neighbouring literals joined.
                if (!known.contains(literal)) {
                    unknown << QFileInfo(file).fileName() + QStringLiteral(": ") + literal;
                }
            }
        }
    }
    // More than 50 Cyrillic literals shows that the scan found the program's texts at all.
    EXPECT_GT(withRussian, 50);  // the scan finds the program's texts at all
    EXPECT_TRUE(unknown.isEmpty()) << unknown.join('\n').toStdString();
}

}  // namespace
