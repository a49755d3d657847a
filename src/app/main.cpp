#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <unistd.h>
#include <variant>
#include <vector>

#include "app/chips.h"
#include "app/command_line.h"
#include "widgets/event_guard.h"
#include "app/main_form.h"
#include "widgets/message_box.h"
#include "app/port_watch.h"
#include "app/window_rig.h"
#include "ports/connection.h"
#include "ports/registry.h"
#include "ports/trace.h"
#include "remote/rigctl_server.h"
#include "tuning/number_text.h"

namespace {

void CentreOnScreen(QWidget& window) {
    const QRect screen = window.screen()->availableGeometry();
    window.move(screen.center() - window.rect().center());
}

// While QApplication connects to the window system, Qt's messages are held back: a fatal one means
// there is no display, which is told in one line and ends the program with its own exit code.
std::vector<std::pair<QtMsgType, QString>> heldMessages;

void NoDisplayHandler(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs("lptsynth: no graphical session could be reached (DISPLAY or WAYLAND_DISPLAY); start it in a "
                   "desktop session, or without a screen under xvfb-run: xvfb-run lptsynth --simulate\n",
                   stderr);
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

CommandLine ReadCommandLine(int argc, char* argv[]) {
    QCoreApplication core(argc, argv);
    return ParseCommandLine(QCoreApplication::arguments());
}

}  // namespace

int main(int argc, char* argv[]) {
    AddSimulatedChips(PortRegistry::Instance());
    const CommandLine commandLine = ReadCommandLine(argc, argv);
    if (commandLine.outcome == CommandLine::Outcome::Exit) {
        std::fputs(qPrintable(commandLine.out), stdout);
        std::fputs(qPrintable(commandLine.err), stderr);
        return commandLine.exitCode;
    }
    const Options& options = commandLine.options;

    const QtMessageHandler previousHandler = qInstallMessageHandler(NoDisplayHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(previousHandler);
    // Wayland compositors match the window to its desktop entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(LPTSYNTH_APP_ID));
    ReplayHeldMessages();
    InitDecimalSeparatorFromLocale();

    // The port lives as long as the program; the window is built on it and destroyed before it.
    PortRegistry& registry = PortRegistry::Instance();
    PortOpening opening = registry.Open(std::get<PortRegistry::Request>(registry.Parse(options.port.toStdString())));
    const QString warning = QString::fromStdString(opening.warning);
    const QString description = QString::fromStdString(opening.description);
    auto faultText = opening.faultText;
    std::unique_ptr<PortConnection> connection = ConnectionFor(opening);
    PortIo* port = connection.get();
    std::unique_ptr<TracePort> trace;
    if (!options.trace.isEmpty()) {
        std::string error;
        trace = TracePort::Create(*connection, options.trace.toStdString(), error);
        if (!trace) {
            std::fprintf(stderr, "lptsynth: --trace %s: %s\n", qPrintable(options.trace), error.c_str());
            return ExitUsageError;
        }
        port = trace.get();
    }
    ScopedPortIo installed(*port);

    std::unique_ptr<TMainForm> window;
    try {
        window = std::make_unique<TMainForm>();
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromUtf8(error.what()));
        return 0;
    }
    if (options.busDelayUs != 0) {
        window->SetBusTiming(BusTiming{BusDelayCount, options.busDelayUs});
    }
    new PortWatch(*connection, *window, description, faultText);
    CentreOnScreen(*window);
    window->show();
    if (!warning.isEmpty()) {
        QTimer::singleShot(0, window.get(), [warning] { RunGuarded([&] { ShowMessageKind(1, warning); }); });
    }
    // Radio software tunes the synthesizer through the rigctl protocol; the server closes its
    // clients before the window goes.
    std::unique_ptr<WindowRig> rig;
    std::unique_ptr<RigctlServer> server;
    if (options.rigctl) {
        rig = std::make_unique<WindowRig>(*window);
        server = std::make_unique<RigctlServer>(rig->Rig());
        QString error;
        if (!server->Listen(options.rigctlAddress, options.rigctlPort, error)) {
            const QString where = QStringLiteral("%1:%2").arg(options.rigctlAddress.toString()).arg(options.rigctlPort);
            std::fprintf(stderr, "lptsynth: rigctl server on %s: %s\n", qPrintable(where), qPrintable(error));
            QTimer::singleShot(0, window.get(), [where, error] {
                RunGuarded([&] {
                    ShowMessageKind(1, QStringLiteral("Не удалось запустить сервер rigctl на %1:\n%2.\n\n"
                                                      "Программа работает без удалённой настройки.")
                                           .arg(where, error));
                });
            });
            server.reset();
        }
    }
    QApplication::exec();
    server.reset();
    return 0;
}
