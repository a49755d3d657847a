#include "service/run.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "remote/rigctl_server.h"
#include "service/language.h"
#include "service/link.h"
#include "service/port_watch.h"
#include "service/signals.h"
#include "service/rig_host.h"
#include "service/startup.h"
#include "tuning/number_text.h"

int Run(const Options& options, RunSettings& settings, RunFace& face) {
    UseLanguage(SystemLanguage());
    InitDecimalSeparatorFromLocale();
    RunSignals systemSignals(QCoreApplication::instance());

    // The port lives as long as the run; everything below is built on it and goes before it.
    QString error;
    std::optional<OpenedPort> port = OpenPort(options, error);
    if (!port) {
        std::fprintf(stderr, "lptsynth: %s\n", qPrintable(error));
        return ExitUsageError;
    }
    const auto warn = [&face](const QString& text) { face.Warn(text); };
    ReportTraceStops(*port, warn);
    if (!face.Build(*port->port, settings.sections)) {
        return 0;
    }
    // What the face built goes before the port, and after everything below.
    struct EndOfRun {
        RunFace& face;
        ~EndOfRun() { face.End(); }
    } endOfRun{face};
    // A simulated chip the port names is in front for the run: LC72131 frames make no sense to an
    // LM7001. The settings file keeps its page, and a page of the other chip is said once.
    if (!port->simulatedChip.empty()) {
        face.SimulatedChip(port->simulatedChip);
        if (port->simulatedChipNamed) {
            face.PutInFront(port->simulatedChip);
        }
        if (const QString text = SavedPageNotSimulated(settings.sections, *port); !text.isEmpty()) {
            QTimer::singleShot(0, QCoreApplication::instance(), [&face, text] { face.Warn(text); });
        }
    }
    Link& link = face.PortLink();
    if (options.busDelayUs != 0) {
        link.SetTiming(BusTiming{BusDelayCount, options.busDelayUs});
    }
    link.SetConnection(port->connection.get());
    PortWatch watch(
        *port->connection, nullptr, port->description, port->faultText,
        [&face](const QString& caption) { face.ShowCaption(caption); }, warn);
    if (!port->warning.isEmpty()) {
        QTimer::singleShot(0, QCoreApplication::instance(), [&face, text = port->warning] { face.Warn(text); });
    }

    // Radio software tunes the synthesizer through the rigctl protocol; the server closes its clients
    // before the chips go.
    std::unique_ptr<RigHost> rig = face.MakeRigHost();
    std::unique_ptr<RigctlServer> server;
    QString rigctlAt;
    if (options.rigctl) {
        server = std::make_unique<RigctlServer>(rig->Rig());
        const QString where = QStringLiteral("%1:%2").arg(options.rigctlAddress.toString()).arg(options.rigctlPort);
        if (QString why; !server->Listen(options.rigctlAddress, options.rigctlPort, why)) {
            server.reset();
            if (const std::optional<int> status = face.RigctlFailed(where, why)) {
                return *status;
            }
        } else {
            rigctlAt = where;
        }
    }
    std::unique_ptr<SettingsKeeper> keeper;
    if (settings.file) {
        keeper = std::make_unique<SettingsKeeper>(nullptr, *settings.file, [&face] { return face.Capture(); }, warn);
        systemSignals.OnReload([&] {
            QString why;
            if (const std::optional<SettingsSections> read = ReadSettingsAgain(*settings.file, why)) {
                face.Apply(*read);
                keeper->Rebase();
            } else {
                warn(QCoreApplication::translate("Startup", "--settings %1\n\nНастройки остались прежними.").arg(why));
            }
        });
    }

    face.Started(options.port, rigctlAt);
    QCoreApplication::exec();

    server.reset();
    rig.reset();
    if (keeper) {
        keeper->Save(true);
    }
    return 0;
}
