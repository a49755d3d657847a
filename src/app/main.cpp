#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <unistd.h>
#include <vector>

#include "app/chips.h"
#include "app/command_line.h"
#include "app/headless.h"
#include "app/language.h"
#include "app/main_form.h"
#include "app/port_watch.h"
#include "app/quit_on_signal.h"
#include "app/startup.h"
#include "app/warnings.h"
#include "app/window_rig.h"
#include "ports/registry.h"
#include "remote/rigctl_server.h"
#include "tuning/number_text.h"
#include "widgets/event_guard.h"
#include "widgets/message_box.h"

namespace {

void CentreOnScreen(QWidget& window) {
    const QRect screen = window.screen()->availableGeometry();
    window.move(screen.center() - window.rect().center());
}

// While QApplication connects to the window system, Qt's messages are held back: a fatal one means
// there is no display, which is told in one line and ends the program with its own exit code.
std::vector<std::pair<QtMsgType, QString>> heldMessages;
const char* programName = "lptsynth";  // as the user started it

void NoDisplayHandler(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr,
                     "lptsynth: no graphical session could be reached (DISPLAY or WAYLAND_DISPLAY); start it in a "
                     "desktop session, or without a screen under xvfb-run: xvfb-run %s --simulate; or run it "
                     "without a window: %s --headless\n",
                     programName, programName);
        std::fflush(stderr);
        _exit(ExitNoDisplay);
    }
    heldMessages.emplace_back(type, message);
}

void ReplayHeldMessages() {
    for (const auto& [type, message] : heldMessages) {
        switch (type) {
            case QtDebugMsg: qDebug("%s", qPrintable(message)); break;
            case QtInfoMsg: qInfo("%s", qPrintable(message)); break;
            default: qWarning("%s", qPrintable(message)); break;
        }
    }
    heldMessages.clear();
}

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

void WarnInWindow(const QString& text) {
    WarnOnStandardError(text);
    RunGuarded([&] { ShowMessageKind(1, text); });
}

int RunWindow(int argc, char* argv[], const Options& options, RunSettings& settings) {
    const QtMessageHandler previousHandler = qInstallMessageHandler(NoDisplayHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(previousHandler);
    // Wayland compositors match the window to its desktop entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(LPTSYNTH_APP_ID));
    ReplayHeldMessages();
    UseLanguage(SystemLanguage());
    InitDecimalSeparatorFromLocale();
    QuitOnSignal quitOnSignal(&app);

    // The port lives as long as the program; the window is built on it and destroyed before it.
    QString error;
    std::optional<OpenedPort> port = OpenPort(options, error);
    if (!port) {
        std::fprintf(stderr, "lptsynth: %s\n", qPrintable(error));
        return ExitUsageError;
    }
    ScopedPortIo installed(*port->port);
    ReportTraceStops(*port, WarnInWindow);

    std::unique_ptr<TMainForm> window;
    try {
        window = std::make_unique<TMainForm>();
        window->LoadSettings(settings.sections);
    } catch (const std::exception& failure) {
        ShowErrorBox(QString::fromUtf8(failure.what()));
        return 0;
    }
    // The simulated chip decides which page is in front: LC72131 frames make no sense to an LM7001.
    if (!port->simulatedChip.empty()) {
        window->ShowPage(port->simulatedChip);
    }
    if (options.busDelayUs != 0) {
        window->SetBusTiming(BusTiming{BusDelayCount, options.busDelayUs});
    }
    new PortWatch(*port->connection, *window, port->description, port->faultText);
    window->SetConnection(port->connection.get());
    CentreOnScreen(*window);
    window->show();
    if (!port->warning.isEmpty()) {
        WarnOnStandardError(port->warning);
        QTimer::singleShot(0, window.get(), [text = port->warning] { RunGuarded([&] { ShowMessageKind(1, text); }); });
    }
    // Radio software tunes the synthesizer through the rigctl protocol; the server closes its
    // clients before the window goes.
    std::unique_ptr<RigctlServer> server;
    if (options.rigctl) {
        auto* rig = new WindowRig(*window);
        server = std::make_unique<RigctlServer>(rig->Rig());
        if (QString why; !server->Listen(options.rigctlAddress, options.rigctlPort, why)) {
            const QString where = QStringLiteral("%1:%2").arg(options.rigctlAddress.toString()).arg(options.rigctlPort);
            QTimer::singleShot(0, window.get(), [where, why] {
                WarnInWindow(QCoreApplication::translate("main", "Не удалось запустить сервер rigctl на %1:\n"
                                                                 "%2.\n\nПрограмма работает без удалённой настройки.")
                                 .arg(where, why));
            });
            server.reset();
        }
    }
    std::unique_ptr<SettingsKeeper> keeper;
    if (settings.file) {
        keeper = std::make_unique<SettingsKeeper>(
            window.get(), *settings.file, [&window] { return window->SaveSettings(); }, WarnOnStandardError);
    }
    QApplication::exec();
    server.reset();
    if (keeper) {
        keeper->Save(true);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    // A trace reader or a network client that goes away is an error to report, never the end.
    std::signal(SIGPIPE, SIG_IGN);
    if (argc > 0) {
        programName = argv[0];
    }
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
    return options.headless ? RunHeadless(argc, argv, options, *start.settings)
                            : RunWindow(argc, argv, options, *start.settings);
}
