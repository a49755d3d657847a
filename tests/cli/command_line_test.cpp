// The command line, read before the window system: what runs, what exits, with which code and text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include "cli/command_line.h"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Outcome = CommandLine::Outcome;

CommandLine Parse(QStringList arguments) {
    arguments.prepend(QStringLiteral("lptsynth"));
    return ParseCommandLine(arguments);
}

TEST(CommandLine, RunsWithTheOptionsGiven) {
    const struct {
        QStringList arguments;
        QString port;
        QString trace;
        uint32_t busDelayUs;
        uint32_t traceMaxMb = 100;
    } cases[] = {
        {{}, "/dev/parport0", "", 0},
        {{"--simulate"}, "sim", "", 0},
        {{"--port", "/dev/parport1"}, "/dev/parport1", "", 0},
        {{"--port=sim:lc72131", "--trace", "bus.vcd"}, "sim:lc72131", "bus.vcd", 0},
        {{"--simulate", "--trace", "bus.vcd", "--trace-max-mb", "1"}, "sim", "bus.vcd", 0, 1},
        {{"--simulate", "--trace-max-mb=1048576"}, "sim", "", 0, 1048576},
        {{"--simulate", "--bus-delay-us", "1"}, "sim", "", 1},
        // Qt's own options, with their values, are left to Qt.
        {{"-platform", "offscreen", "--simulate"}, "sim", "", 0},
        {{"-style", "Fusion", "-reverse", "-stylesheet=look.qss", "--port", "/dev/parport2"}, "/dev/parport2", "", 0},
        {{"--display", ":1", "-sync", "--simulate"}, "sim", "", 0},
    };
    for (const auto& c : cases) {
        const CommandLine line = Parse(c.arguments);
        const std::string text = c.arguments.join(' ').toStdString();
        ASSERT_EQ(line.outcome, Outcome::Run) << text << ": " << line.err.toStdString();
        EXPECT_EQ(line.options.port, c.port) << text;
        EXPECT_EQ(line.options.trace, c.trace) << text;
        EXPECT_EQ(line.options.busDelayUs, c.busDelayUs) << text;
        EXPECT_EQ(line.options.traceMaxMb, c.traceMaxMb) << text;
    }
}

TEST(CommandLine, RigctlListensOnLoopbackUnlessAnAddressIsGiven) {
    const struct {
        const char* value;
        const char* address;
        quint16 port;
    } cases[] = {
        {"4532", "127.0.0.1", 4532},
        {"0.0.0.0:4533", "0.0.0.0", 4533},
        {"192.168.1.5:1", "192.168.1.5", 1},
        {"[::1]:65535", "::1", 65535},
        // A name of this machine: /etc/hosts gives localhost, IPv4 first.
        {"localhost:4532", "127.0.0.1", 4532},
    };
    for (const auto& c : cases) {
        const CommandLine line = Parse({"--simulate", "--rigctl", c.value});
        ASSERT_EQ(line.outcome, Outcome::Run) << c.value << ": " << line.err.toStdString();
        EXPECT_TRUE(line.options.rigctl);
        EXPECT_EQ(line.options.rigctlAddress, QHostAddress(QString::fromLatin1(c.address))) << c.value;
        EXPECT_EQ(line.options.rigctlPort, c.port) << c.value;
    }
    EXPECT_FALSE(Parse({"--simulate"}).options.rigctl);
}

// A host name is taken for the first of its addresses that is this machine's; a name of another
// machine would leave the server unreachable, and is refused naming what it resolves to.
TEST(CommandLine, RigctlTakesAHostNameOnlyForAnAddressOfThisMachine) {
    const QHostAddress lan(QStringLiteral("192.168.1.5"));
    const QHostAddress elsewhere(QStringLiteral("93.184.216.34"));
    const QList<QHostAddress> local = {lan, QHostAddress(QStringLiteral("fe80::1"))};
    const struct {
        QList<QHostAddress> resolved;
        const char* chosen;  // empty: refused
        const char* says;
    } cases[] = {
        {{QHostAddress(QStringLiteral("::1")), QHostAddress(QStringLiteral("127.0.0.1"))}, "127.0.0.1", ""},
        {{QHostAddress(QStringLiteral("::1"))}, "::1", ""},
        {{QHostAddress(QStringLiteral("127.0.1.1"))}, "127.0.1.1", ""},  // Debian's line for the host's own name
        {{elsewhere, lan}, "192.168.1.5", ""},
        {{elsewhere}, "", "'pi' resolves to 93.184.216.34, which is no address of this machine"},
        {{elsewhere, QHostAddress(QStringLiteral("2001:db8::1"))}, "",
         "'pi' resolves to 93.184.216.34, 2001:db8::1, none of them an address of this machine"},
    };
    for (const auto& c : cases) {
        QString error;
        const std::optional<QHostAddress> chosen = LocalAddressOf(QStringLiteral("pi"), c.resolved, local, error);
        if (*c.chosen != 0) {
            ASSERT_TRUE(chosen.has_value()) << c.chosen << ": " << error.toStdString();
            EXPECT_EQ(*chosen, QHostAddress(QString::fromLatin1(c.chosen)));
        } else {
            EXPECT_FALSE(chosen.has_value()) << chosen->toString().toStdString();
            EXPECT_EQ(error.toStdString(), std::string("--rigctl: ") + c.says);
        }
    }
}

TEST(CommandLine, HelpAndVersionPrintAndExitWithZero) {
    const CommandLine help = Parse({"--help"});
    EXPECT_EQ(help.outcome, Outcome::Exit);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--port", "--simulate", "--trace", "--trace-max-mb <N>", "default 100", "--bus-delay-us", "--rigctl", "--help-all", "sim[:lc72131|:lm7001]",
                               "F, \\set_freq FREQUENCY", "\\get_lock_mode"}) {
        EXPECT_THAT(help.out.toStdString(), HasSubstr(option));
    }
    EXPECT_THAT(help.out.toStdString(), ::testing::StartsWith("Usage: lptsynth [options]"));
    // What it is for, both chips, before the options.
    const QString opening = help.out.section(QStringLiteral("Options:"), 0, 0);
    EXPECT_THAT(opening.toStdString(), HasSubstr("LC72131 and LM7001"));
    // Every exit status a run can end with, each on its line.
    const QString exits = help.out.section(QStringLiteral("Exit status:"), 1);
    for (const char* line : {"\n  0  after a normal run", "\n  1  when there is no graphical session, or with --headless "
                             "when the rigctl port cannot be bound", "\n  2  after a command-line error, or a settings "
                             "file that cannot be used"}) {
        EXPECT_THAT(exits.toStdString(), HasSubstr(line));
    }
    EXPECT_THAT(help.out.toStdString(), ::testing::Not(HasSubstr("-platform")));

    const CommandLine all = Parse({"--help-all"});
    EXPECT_EQ(all.exitCode, 0);
    EXPECT_THAT(all.out.toStdString(), HasSubstr("-platform"));
    EXPECT_THAT(all.out.toStdString(), HasSubstr("-stylesheet"));

    const CommandLine version = Parse({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_THAT(version.out.toStdString(), ::testing::MatchesRegex("lptsynth [0-9]+\\.[0-9]+\\.[0-9]+\n"));
}

TEST(CommandLine, ErrorsPrintTheReasonAndTheUsageAndExitWithTwo) {
    const struct {
        QStringList arguments;
        const char* reason;
    } cases[] = {
        {{"--bogus"}, "Unknown option 'bogus'"},
        {{"--port"}, "Missing value after '--port'"},
        {{"/dev/parport1"}, "unexpected argument '/dev/parport1'"},
        {{"--port", "/dev/parport0", "--port", "/dev/parport1"}, "--port given more than once"},
        {{"--simulate", "--port", "/dev/parport0"}, "--simulate and --port cannot be given together"},
        {{"--port", "--simulate"}, "--port needs a value, not the option --simulate"},
        {{"--port", "parport0"}, "unknown port 'parport0' (known: /dev/parportN"},
        {{"--port", "sim:lm"}, "unknown simulated chip 'lm'"},
        {{"--trace", ""}, "--trace needs a file name"},
        {{"--trace-max-mb", "0"}, "--trace-max-mb takes a whole number of MiB from 1 to 1048576, not '0'"},
        {{"--trace-max-mb", "1048577"}, "not '1048577'"},
        {{"--trace-max-mb", "-5"}, "--trace-max-mb needs a value, not the option -5"},
        {{"--trace-max-mb", "1.5"}, "not '1.5'"},
        {{"--trace-max-mb", "1", "--trace-max-mb", "2"}, "--trace-max-mb given more than once"},
        {{"--bus-delay-us", "0"}, "from 1 to 10000, not '0'"},
        {{"--bus-delay-us", "2.5"}, "not '2.5'"},
        {{"--bus-delay-us", "10001"}, "not '10001'"},
        {{"--rigctl", "0"}, "the port is a number from 1 to 65535, not '0'"},
        {{"--rigctl", "65536"}, "not '65536'"},
        {{"--rigctl", "no_such host:4532"}, "'no_such host' is neither an IP address nor a host name that resolves"},
        {{"--rigctl", "::1:4532"}, "in brackets"},
        {{"--rigctl", "[::1]4532"}, "is no [ADDRESS]:PORT"},
        {{"--rigctl", "4532", "--rigctl", "4533"}, "--rigctl given more than once"},
    };
    for (const auto& c : cases) {
        const CommandLine line = Parse(c.arguments);
        const std::string text = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.outcome, Outcome::Exit) << text;
        EXPECT_EQ(line.exitCode, ExitUsageError) << text;
        EXPECT_THAT(line.err.toStdString(), HasSubstr(c.reason)) << text;
        EXPECT_THAT(line.err.toStdString(), ::testing::EndsWith("\nTry 'lptsynth --help' for more information.\n")) << text;
        EXPECT_EQ(line.err.count('\n'), 2) << "the reason and where to read more, not the whole help";
        EXPECT_THAT(line.out.toStdString(), IsEmpty()) << text;
    }
}

// The built program, as a user starts it from a shell.
struct ProgramRun {
    int exitCode;
    QString out;
    QString err;
};

ProgramRun RunProgram(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LPTSYNTH_BINARY), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(Program, ExitCodesFromAShell) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const ProgramRun help = RunProgram({"--help"}, environment);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.out.toStdString(), HasSubstr("--port"));

    const ProgramRun error = RunProgram({"--bogus"}, environment);
    EXPECT_EQ(error.exitCode, 2);
    EXPECT_THAT(error.err.toStdString(), HasSubstr("Unknown option 'bogus'"));

    // No display: one line that says so, exit 1, never Qt's abort.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const ProgramRun noDisplay = RunProgram({"--simulate"}, environment);
    EXPECT_EQ(noDisplay.exitCode, ExitNoDisplay);
    EXPECT_EQ(noDisplay.err.count(QLatin1Char('\n')), 1) << noDisplay.err.toStdString();
    EXPECT_THAT(noDisplay.err.toStdString(), HasSubstr("xvfb-run " LPTSYNTH_BINARY " --simulate"))
        << "the program as it was started, which need not be on PATH";
    EXPECT_THAT(error.err.toStdString(), HasSubstr("Try '" LPTSYNTH_BINARY " --help'"));
}

// An adapter's MAP must carry every line the wiring uses: the built-in wiring, or the settings file's.
// Without one the chip would be driven on a line that goes nowhere, so the start is refused, with
// status 2, naming the lines; the settings file stays as it was.
TEST(Program, AMapThatLeavesAWiredLineOutIsACommandLineError) {
    const QString settings = QString::fromStdString(::testing::TempDir()) + QStringLiteral("lptsynth-map-wiring.ini");
    QFile::remove(settings);
    {
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[wiring]\nce=D3\ndi=D5\n");
    }
    const struct {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"--port", "gpio:/dev/gpiochip0:d0=17,d1=27"},
         "--port gpio:/dev/gpiochip0:d0=17,d1=27: MAP leaves d2 (DI) and ack (DO) unmapped; the wiring uses d0 (CE), "
         "d1 (CL), d2 (DI) and ack (DO), and MAP must name every one of them"},
        {{"--port", "ftdi:d0=0,d1=1,d2=2,ack=3", "--settings", settings},
         "MAP leaves d3 (CE) and d5 (DI) unmapped, which the wiring of --settings "},
        {{"--port", "ftdi", "--settings", settings}, "MAP leaves d3 (CE) and d5 (DI) unmapped"},
        {{"--port", "gpio:gpiochip0:d1=27,d3=17,d5=22,busy=23", "--settings", settings}, "MAP leaves ack (DO) unmapped"},
    };
    const QByteArray before = [&] {
        QFile file(settings);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    for (const auto& c : cases) {
        const ProgramRun run = RunProgram(QStringList{"--headless"} + c.arguments, QProcessEnvironment::systemEnvironment());
        const std::string text = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, ExitUsageError) << text << ": " << run.err.toStdString();
        EXPECT_THAT(run.err.toStdString(), HasSubstr(c.says)) << text;
        EXPECT_THAT(run.err.toStdString(), ::testing::EndsWith(" --help' for more information.\n")) << text;
        EXPECT_EQ(run.err.count('\n'), 2) << run.err.toStdString();
    }
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

}  // namespace
