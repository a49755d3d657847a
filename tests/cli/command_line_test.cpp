// The command line, read before the window system: what runs, what exits, with which code and text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

TEST(CommandLine, HelpAndVersionPrintAndExitWithZero) {
    const CommandLine help = Parse({"--help"});
    EXPECT_EQ(help.outcome, Outcome::Exit);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--port", "--simulate", "--trace", "--trace-max-mb <N>", "default 100", "--bus-delay-us", "--rigctl", "--help-all", "sim[:lc72131|:lm7001]",
                               "F, \\set_freq FREQUENCY", "\\get_lock_mode"}) {
        EXPECT_THAT(help.out.toStdString(), HasSubstr(option));
    }
    EXPECT_THAT(help.out.toStdString(), ::testing::StartsWith("Usage: lptsynth [options]"));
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
        {{"--rigctl", "localhost:4532"}, "'localhost' is no IP address"},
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

}  // namespace
