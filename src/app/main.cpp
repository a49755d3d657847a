#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <optional>

#include "cli/command_line.h"
#include "ports/registry.h"
#include "service/chips.h"
#include "service/headless.h"
#include "service/startup.h"
#include "window/window_run.h"

namespace {

struct Start {
    CommandLine commandLine;
    std::optional<RunSettings> settings;  // its lock lives as long as the run
    QString settingsError;
};

// The command line and the settings file, before any window system is needed: --help, --version, every
// error of the command line and of the settings file work without a display.
Start ReadCommandLineAndSettings(int argc, char* argv[]) {
    QCoreApplication core(argc, argv);
    Start start{ParseCommandLine(QCoreApplication::arguments()), std::nullopt, {}};
    if (start.commandLine.outcome == CommandLine::Outcome::Run) {
        start.settings = ReadSettingsFile(start.commandLine.options, start.settingsError);
    }
    return start;
}

}  // namespace

int main(int argc, char* argv[]) {
    // A trace reader or a network client that goes away is an error to report, never the end.
    std::signal(SIGPIPE, SIG_IGN);
    AddSimulatedChips(PortRegistry::Instance());
    Start start = ReadCommandLineAndSettings(argc, argv);
    const CommandLine& commandLine = start.commandLine;
    if (commandLine.outcome == CommandLine::Outcome::Exit) {
        std::fputs(qPrintable(commandLine.out), stdout);
        std::fputs(qPrintable(commandLine.err), stderr);
        return commandLine.exitCode;
    }
    if (!start.settings) {
        std::fprintf(stderr, "lptsynth: --settings %s\n", qPrintable(start.settingsError));
        return ExitUsageError;
    }
    const Options& options = commandLine.options;
    // The wiring is known once the settings file is read: an adapter's MAP must carry all of it.
    if (const QString error = UnmappedWiringError(options, start.settings->sections); !error.isEmpty()) {
        std::fprintf(stderr, "lptsynth: %s\nTry '%s --help' for more information.\n", qPrintable(error),
                     argc > 0 ? argv[0] : "lptsynth");
        return ExitUsageError;
    }
    return options.headless ? RunHeadless(argc, argv, options, *start.settings)
                            : RunWindow(argc, argv, options, *start.settings);
}
