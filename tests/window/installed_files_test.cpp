// What is installed beside the program: the man pages, English and Russian, list the options that
// --help lists, and the window's icon is the picture of data/org.lptsynth.lptsynth.svg that the
// desktop shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <map>
#include <string>
#include <vector>

#include "widgets/glyphs.h"
#include "form_fixture.h"

namespace {

// Each long option with the name of its value ("" when it takes none), e.g. "port" -> "PORT".
using OptionList = std::map<std::string, std::string>;

// One option may be named twice in a line ("--port PORT, --port=PORT"); both must agree.
void Add(OptionList& options, const QString& name, const QString& value, const QString& line) {
    const auto [place, added] = options.emplace(name.toStdString(), value.toStdString());
    EXPECT_TRUE(added || place->second == value.toStdString())
        << "--" << name.toStdString() << " has two value names in: " << line.toStdString();
}

OptionList HelpOptions(const QString& help) {
    // Option lines start with two spaces and a dash ("  -h, --help", "  --port <PORT>"); their
    // descriptions, and the lines those wrap onto, are set off by two spaces or more.
    static const QRegularExpression optionLine(QStringLiteral("^  (-\\S.*?)(?:\\s{2,}|$)"),
                                               QRegularExpression::MultilineOption);
    static const QRegularExpression option(QStringLiteral("--([a-z][a-z0-9-]*)(?: <([^>]+)>)?"));
    OptionList options;
    for (auto line = optionLine.globalMatch(help); line.hasNext();) {
        const QString names = line.next().captured(1);
        for (auto name = option.globalMatch(names); name.hasNext();) {
            const auto match = name.next();
            Add(options, match.captured(1), match.captured(2), names);
        }
    }
    return options;
}

// The text of a roff request line as it is printed: ".BI \-\-port " PORT" -> "--port PORT".
// The font-alternating requests (.BR, .BI, ...) join their arguments without spaces.
QString RoffText(const QString& request) {
    static const QRegularExpression argument(QStringLiteral("\"([^\"]*)\"?|(\\S+)"));
    static const QStringList alternatingMacros = {QStringLiteral(".BR"), QStringLiteral(".BI"), QStringLiteral(".IB"),
                                                  QStringLiteral(".IR"), QStringLiteral(".RB"), QStringLiteral(".RI")};
    const QString macro = request.section(QLatin1Char(' '), 0, 0);
    const bool alternating = alternatingMacros.contains(macro);
    QStringList arguments;
    for (auto match = argument.globalMatch(request.mid(macro.size())); match.hasNext();) {
        const auto next = match.next();
        arguments << (next.hasCaptured(1) ? next.captured(1) : next.captured(2));
    }
    QString text = macro.startsWith(QLatin1Char('.')) ? arguments.join(alternating ? QString() : QStringLiteral(" "))
                                                      : request;
    text.remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")));
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    return text;
}

// The tags of the .TP paragraphs in the section of options, "OPTIONS" in English.
OptionList ManPageOptions(const QString& page, const QString& optionsSection = QStringLiteral("OPTIONS")) {
    static const QRegularExpression option(QStringLiteral("--([a-z][a-z0-9-]*)(?:[ =]([A-Z\\[][A-Za-z0-9.:\\[\\]]*))?"));
    OptionList options;
    bool inOptions = false;
    bool tagNext = false;
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral(".SH"))) {
            inOptions = RoffText(line) == optionsSection;
            continue;
        }
        if (inOptions && tagNext) {
            const QString tag = RoffText(line);
            for (auto name = option.globalMatch(tag); name.hasNext();) {
                const auto match = name.next();
                Add(options, match.captured(1), match.captured(2), tag);
            }
        }
        tagNext = inOptions && line.trimmed() == QStringLiteral(".TP");
    }
    return options;
}

OptionList ProgramHelpOptions() {
    QProcess program;
    program.start(QStringLiteral(LPTSYNTH_BINARY), {QStringLiteral("--help")});
    EXPECT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0);
    return HelpOptions(QString::fromUtf8(program.readAllStandardOutput()));
}

QString ReadPage(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The Russian page is written beside the English one, in ru/, as it is installed under man/ru/man1.
QString RussianManPagePath() {
    return QFileInfo(QStringLiteral(LPTSYNTH_MAN_PAGE)).absolutePath() + QStringLiteral("/ru/lptsynth.1");
}

TEST(ManPage, ListsTheOptionsOfHelpWithTheirValues) {
    const OptionList help = ProgramHelpOptions();
    // The reading of --help itself works: a wrapped description or a value is not taken for an option.
    ASSERT_EQ(help.count("port"), 1U);
    EXPECT_EQ(help.at("port"), "PORT");
    EXPECT_EQ(help.count("help"), 1U);
    EXPECT_EQ(help.at("help"), "");

    const OptionList man = ManPageOptions(ReadPage(QStringLiteral(LPTSYNTH_MAN_PAGE)));

    EXPECT_EQ(man, help) << "data/lptsynth.1's OPTIONS and lptsynth --help list different options";
}

TEST(ManPage, TheRussianPageListsTheOptionsOfHelpWithTheirValues) {
    const OptionList help = ProgramHelpOptions();
    ASSERT_EQ(help.count("port"), 1U);

    const OptionList man = ManPageOptions(ReadPage(RussianManPagePath()), QStringLiteral("ПАРАМЕТРЫ"));

    EXPECT_EQ(man, help) << "data/lptsynth.ru.1's ПАРАМЕТРЫ and lptsynth --help list different options";
}

// The exit statuses a text lists: "--help"'s lines under "Exit status:", a page's tags under its section.
QStringList HelpExitStatuses(const QString& help) {
    QStringList statuses;
    static const QRegularExpression line(QStringLiteral("^  ([0-9]+)  \\S"), QRegularExpression::MultilineOption);
    for (auto match = line.globalMatch(help.section(QStringLiteral("Exit status:"), 1)); match.hasNext();) {
        statuses << match.next().captured(1);
    }
    return statuses;
}

QStringList PageExitStatuses(const QString& page, const QString& section) {
    QStringList statuses;
    const QString text = page.section(QStringLiteral(".SH ") + section + QLatin1Char('\n'), 1).section(QStringLiteral("\n.SH "), 0, 0);
    static const QRegularExpression tag(QStringLiteral("^\\.TP\n\\.B ([0-9]+)$"), QRegularExpression::MultilineOption);
    for (auto match = tag.globalMatch(text); match.hasNext();) {
        statuses << match.next().captured(1);
    }
    return statuses;
}

// --help and both pages give the same exit statuses.
TEST(ManPage, TheExitStatusesAreThoseOfHelp) {
    QProcess program;
    program.start(QStringLiteral(LPTSYNTH_BINARY), {QStringLiteral("--help")});
    ASSERT_TRUE(program.waitForFinished(30000));
    const QStringList help = HelpExitStatuses(QString::fromUtf8(program.readAllStandardOutput()));
    EXPECT_EQ(help, (QStringList{"0", "1", "2"}));
    EXPECT_EQ(PageExitStatuses(ReadPage(QStringLiteral(LPTSYNTH_MAN_PAGE)), QStringLiteral("EXIT STATUS")), help);
    EXPECT_EQ(PageExitStatuses(ReadPage(RussianManPagePath()), QStringLiteral("КОД ЗАВЕРШЕНИЯ")), help);
}

// The lines of a page that start with a request, such as ".SH" or ".TP", in order.
QStringList Requests(const QString& page, const QString& request) {
    QStringList lines;
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        if (line == request || line.startsWith(request + QLatin1Char(' '))) {
            lines << line;
        }
    }
    return lines;
}

// The command lines of a section, as set in bold lines of their own (".B lptsynth \-\-simulate").
std::vector<std::string> SectionCommands(const QString& page, const QString& section) {
    const QString body =
        page.section(QStringLiteral("\n.SH ") + section + QLatin1Char('\n'), 1).section(QStringLiteral("\n.SH "), 0, 0);
    std::vector<std::string> commands;
    for (const QString& line : Requests(body, QStringLiteral(".B"))) {
        commands.push_back(line.toStdString());
    }
    return commands;
}

// The Russian page is the English one translated: a section, a control or an option added to one and
// not the other is caught here, and the examples, run as pasted from the English page, are the same.
TEST(ManPage, TheRussianPageTranslatesTheEnglishOneWhole) {
    const QString english = ReadPage(QStringLiteral(LPTSYNTH_MAN_PAGE));
    const QString russian = ReadPage(RussianManPagePath());
    ASSERT_FALSE(russian.isEmpty());

    for (const char* request : {".SH", ".SS", ".TP"}) {
        EXPECT_EQ(Requests(russian, QLatin1String(request)).size(), Requests(english, QLatin1String(request)).size())
            << request << " paragraphs in the English and the Russian page";
    }
    EXPECT_EQ(Requests(russian, QStringLiteral(".TH")).value(0).section(QLatin1Char(' '), 0, 2),
              Requests(english, QStringLiteral(".TH")).value(0).section(QLatin1Char(' '), 0, 2));

    const std::vector<std::string> examples = SectionCommands(english, QStringLiteral("EXAMPLES"));
    EXPECT_THAT(examples, ::testing::Contains(".B lptsynth \\-\\-simulate"));
    EXPECT_EQ(SectionCommands(russian, QStringLiteral("ПРИМЕРЫ")), examples);

    // The rigctl commands come from the same table in both pages.
    EXPECT_THAT(russian.toStdString(), ::testing::HasSubstr(".B \\edump_state\n"));
    EXPECT_FALSE(russian.contains(QStringLiteral("@RIGCTL_COMMANDS@")));

    // whatis and apropos find it by the same words as the English page.
    const QString name = russian.section(QStringLiteral(".SH ИМЯ\n"), 1).section('\n', 0, 0);
    for (const char* word : {"LC72131", "LM7001", "GPIO", "FTDI"}) {
        EXPECT_TRUE(name.contains(QLatin1String(word)))
            << word << " in the Russian manual's ИМЯ: " << name.toStdString();
    }
}

// The colour (#aarrggbb) of a 64-pixel icon at a point of the 32-unit drawing.
std::string At(const QIcon& icon, double x, double y) {
    const QImage image = icon.pixmap(QSize(64, 64)).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(image.size(), QSize(64, 64));
    return image.pixelColor(static_cast<int>(x * 2), static_cast<int>(y * 2)).name(QColor::HexArgb).toStdString();
}

constexpr const char* Body = "#ff232328";

TEST(ApplicationIcon, IsTheChipWithItsWaveFromTheSvg) {
    const QIcon icon = ApplicationIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_THAT(icon.availableSizes(), ::testing::IsSupersetOf({QSize(16, 16), QSize(48, 48), QSize(128, 128)}));

    EXPECT_EQ(At(icon, 0.5, 0.5), "#00000000");    // a corner, transparent
    EXPECT_EQ(At(icon, 26, 24), Body);             // the chip
    EXPECT_EQ(At(icon, 9.25, 10.25), "#ff3cdc5a"); // a crest of the wave
    EXPECT_EQ(At(icon, 13.7, 3.5), "#ff3c3c3c");   // a pin
}

class WindowIconTest : public FormFixture {};

TEST_F(WindowIconTest, IsTheApplicationIcon) {
    const QIcon icon = form->windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(At(icon, 26, 24), Body);
    for (const int size : {16, 32, 48}) {
        EXPECT_EQ(icon.pixmap(QSize(size, size)).toImage(), ApplicationIcon().pixmap(QSize(size, size)).toImage())
            << size;
    }
}

}  // namespace

namespace {

QString SourceFile(const char* path) {
    QFile file(QStringLiteral(LPTSYNTH_SOURCE_DIR "/") + QLatin1String(path));
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

// Whoever searches the desktop, a software centre or the manual for either chip or adapter finds it.
TEST(SearchWords, BothChipsAndBothAdaptersAreNamedWhereTheDesktopAndTheManualSearch) {
    const QString desktop = SourceFile("data/org.lptsynth.lptsynth.desktop");
    const QString metainfo = SourceFile("data/org.lptsynth.lptsynth.metainfo.xml");
    QFile manual(QStringLiteral(LPTSYNTH_MAN_PAGE));
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString man = QString::fromUtf8(manual.readAll());
    const QString name = man.section(QStringLiteral(".SH NAME\n"), 1).section('\n', 0, 0);
    const QString keywords = desktop.section(QStringLiteral("\nKeywords="), 1).section('\n', 0, 0);
    const QString comment = desktop.section(QStringLiteral("\nComment="), 1).section('\n', 0, 0);
    for (const char* word : {"LC72131", "LM7001", "GPIO", "FTDI"}) {
        EXPECT_TRUE(keywords.contains(QLatin1String(word))) << word << " in the desktop entry's keywords";
        EXPECT_TRUE(comment.contains(QLatin1String(word))) << word << " in the desktop entry's comment";
        EXPECT_TRUE(metainfo.contains(QStringLiteral("<keyword>%1</keyword>").arg(QLatin1String(word)))) << word;
        EXPECT_TRUE(name.contains(QLatin1String(word))) << word << " in the manual's NAME: " << name.toStdString();
    }
    EXPECT_TRUE(desktop.contains(QStringLiteral("\nName=lptsynth\n"))) << "the name stays";
}

// The keys of one group of a desktop entry ("Desktop Entry", "Desktop Action simulate").
std::map<QString, QString> DesktopGroup(const QString& entry, const QString& group) {
    std::map<QString, QString> keys;
    const QString body = entry.section(QStringLiteral("[%1]\n").arg(group), 1).section(QStringLiteral("\n["), 0, 0);
    for (const QString& line : body.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        keys[line.section(QLatin1Char('='), 0, 0)] = line.section(QLatin1Char('='), 1);
    }
    return keys;
}

// A first try from the menu needs no port: the entry's action starts the simulated chip, named in
// both languages, and the software centre's description tells of it in both.
TEST(DesktopEntry, OffersTheSimulatedChipAsAnActionInBothLanguages) {
    const QString desktop = SourceFile("data/org.lptsynth.lptsynth.desktop");
    const QString metainfo = SourceFile("data/org.lptsynth.lptsynth.metainfo.xml");
    EXPECT_EQ(DesktopGroup(desktop, QStringLiteral("Desktop Entry"))[QStringLiteral("Actions")], QStringLiteral("simulate;"));
    std::map<QString, QString> action = DesktopGroup(desktop, QStringLiteral("Desktop Action simulate"));
    EXPECT_EQ(action[QStringLiteral("Exec")], QStringLiteral("lptsynth --simulate"));
    const QString english = action[QStringLiteral("Name")];
    const QString russian = action[QStringLiteral("Name[ru]")];
    EXPECT_EQ(english, QStringLiteral("Try with the simulated chip"));
    ASSERT_FALSE(russian.isEmpty());
    EXPECT_TRUE(metainfo.contains(QStringLiteral("\"%1\"").arg(english))) << "the English description names it";
    EXPECT_TRUE(metainfo.contains(QStringLiteral("«%1»").arg(russian))) << "the Russian description names it";
}

}  // namespace
