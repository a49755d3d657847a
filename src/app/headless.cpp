#include "app/headless.h"

#include "app/language.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/chips.h"
#include "app/language.h"
#include "app/port_watch.h"
#include "app/quit_on_signal.h"
#include "app/startup.h"
#include "app/warnings.h"
#include "remote/chip_rig.h"
#include "remote/rigctl_server.h"
#include "tuning/number_text.h"

namespace {

// Remote programs tune the chip in front. The chip gets the latest frequency with at most one send per
// turn of the event loop, none while continuous sending takes it with the next tick.
class HeadlessRig final : public QObject, public remote::ChipRigHost {
public:
    HeadlessRig(QObject* parent, Station& station, std::function<SerialBus()> bus)
        : QObject(parent), station_(station), bus_(std::move(bus)), rig_(*this) {}

    remote::Rig& Rig() { return rig_; }

    ChipDriver& Front() override { return station_.Front(); }
    void Tuned(ChipDriver& chip, double /*askedHz*/) override {
        if (chip.SendsOnTick()) {
            return;
        }
        if (toSend_ == nullptr) {
            QTimer::singleShot(0, this, [this] {
                ChipDriver* pending = std::exchange(toSend_, nullptr);
                SerialBus bus = bus_();
                ChipActivity quiet;
                pending->Send(bus, quiet);
            });
        }
        toSend_ = &chip;
    }
    void Refused(ChipDriver&, double, const tuning::EntryOutcome&) override {}

private:
    Station& station_;
    std::function<SerialBus()> bus_;
    remote::ChipRig rig_;
    ChipDriver* toSend_ = nullptr;
};

}  // namespace

int RunHeadless(int argc, char* argv[], const Options& options, RunSettings& settings) {
    QCoreApplication app(argc, argv);
    UseLanguage(SystemLanguage());
    InitDecimalSeparatorFromLocale();
    QuitOnSignal quitOnSignal(&app);

    Station station(MakeChipDrivers());
    station.LoadSettings(settings.sections);
    QString error;
    std::optional<OpenedPort> port = OpenPort(options, error);
    if (!port) {
        std::fprintf(stderr, "lptsynth: %s\n", qPrintable(error));
        return ExitUsageError;
    }
    // The simulated chip decides which chip is in front: LC72131 frames make no sense to an LM7001.
    for (std::size_t i = 0; i < station.Chips().size(); ++i) {
        if (station.Chips()[i]->Name() == port->simulatedChip) {
            station.SetFront(i);
        }
    }
    if (!port->warning.isEmpty()) {
        WarnOnStandardError(port->warning);
    }
    ReportTraceStops(*port, WarnOnStandardError);
    const BusTiming timing = options.busDelayUs != 0 ? BusTiming{BusDelayCount, options.busDelayUs} : BusTiming{};
    const auto bus = [&] { return SerialBus(*port->port, station.wiring, timing); };
    bus().Run(IdleLevels());

    // Everything below goes before the port and the station it works on.
    bool started = false;
    const auto watch = std::make_unique<PortWatch>(
        *port->connection, nullptr, port->description, port->faultText,
        [&started](const QString& caption) {
            if (std::exchange(started, true)) {
                WarnOnStandardError(QStringLiteral("port: ") + caption);
            }
        },
        WarnOnStandardError);

    const auto rig = std::make_unique<HeadlessRig>(nullptr, station, bus);
    std::unique_ptr<RigctlServer> server;
    if (options.rigctl) {
        server = std::make_unique<RigctlServer>(rig->Rig());
        if (QString why; !server->Listen(options.rigctlAddress, options.rigctlPort, why)) {
            std::fprintf(stderr, "lptsynth: rigctl server on %s:%u: %s\n", qPrintable(options.rigctlAddress.toString()),
                         options.rigctlPort, qPrintable(why));
            return 1;
        }
    }

    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(100);
    QObject::connect(&tick, &QTimer::timeout, &app, [&] {
        SerialBus work = bus();
        ChipActivity quiet;
        station.Front().Tick(work, quiet);
    });
    tick.start();

    std::unique_ptr<SettingsKeeper> keeper;
    if (settings.file) {
        keeper = std::make_unique<SettingsKeeper>(
            nullptr, *settings.file, [&] { return station.SaveSettings(station.Front().Name()); },
            WarnOnStandardError);
    }

    QCoreApplication::exec();

    tick.stop();
    server.reset();
    bus().Run(IdleLevels());
    if (keeper) {
        keeper->Save(true);
    }
    return 0;
}
