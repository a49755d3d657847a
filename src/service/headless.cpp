#include "service/headless.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <optional>

#include "service/chips.h"
#include "service/link.h"
#include "service/rig_host.h"
#include "service/run.h"
#include "service/startup.h"
#include "service/ticker.h"
#include "service/warnings.h"

namespace {

// The run's face without a window: the chip in front ticks on its own, and everything it would show
// goes to standard error.
class HeadlessFace final : public RunFace {
public:
    bool Build(PortIo& port, const SettingsSections& settings) override {
        station_.LoadSettings(settings);
        savedPage_ = Station::PageOf(settings);
        if (savedPage_.empty()) {
            savedPage_ = station_.Front().Name();
        }
        link_ = std::make_unique<Link>(&port, station_.wiring);
        link_->Bus().Run(IdleLevels());
        ticker_ = std::make_unique<Ticker>(*link_, [this] {
            SerialBus bus = link_->Bus();
            station_.Front().Tick(bus, quiet_);
        });
        ticker_->Start();
        return true;
    }
    Station& Chips() override { return station_; }
    Link& PortLink() override { return *link_; }
    void PutInFront(std::string_view chip) override {
        for (std::size_t i = 0; i < station_.Chips().size(); ++i) {
            if (station_.Chips()[i]->Name() == chip) {
                station_.SetFront(i);
                runFront_ = i;
            }
        }
    }
    std::unique_ptr<RigHost> MakeRigHost() override { return std::make_unique<RigHost>(station_, *link_); }
    // Nothing changes the page without a window: the file keeps the one it gave, "settings" too.
    SettingsSections Capture() override { return station_.SaveSettings(savedPage_); }
    // The settings read again; the simulated chip stays in front for the run.
    void Apply(const SettingsSections& settings) override {
        station_.LoadSettings(settings);
        if (const std::string page = Station::PageOf(settings); !page.empty()) {
            savedPage_ = page;
        }
        if (runFront_) {
            station_.SetFront(*runFront_);
        }
    }

    void Warn(const QString& text) override { WarnOnStandardError(text); }
    // The port's state is said once it changes, not at start.
    void ShowCaption(const QString& caption) override {
        if (std::exchange(started_, true)) {
            WarnOnStandardError(QStringLiteral("port: ") + caption);
        }
    }
    std::optional<int> RigctlFailed(const QString& where, const QString& why) override {
        std::fprintf(stderr, "lptsynth: rigctl server on %s: %s\n", qPrintable(where), qPrintable(why));
        return 1;
    }
    // One line that says the run is up: a service that started well says so in the journal.
    void Started(const QString& port, const QString& rigctl) override {
        const QString chip = QString::fromUtf8(station_.Front().Name().data(), static_cast<qsizetype>(station_.Front().Name().size())).toUpper();
        SayOnStandardError(rigctl.isEmpty()
                                ? QCoreApplication::translate("Startup", "%1 на порту %2, без rigctl").arg(chip, port)
                                : QCoreApplication::translate("Startup", "%1 на порту %2, rigctl на %3").arg(chip, port, rigctl));
    }
    // The lines back to their idle levels.
    void End() override {
        ticker_->Stop();
        link_->Bus().Run(IdleLevels());
    }

private:
    Station station_{MakeChipDrivers()};
    std::unique_ptr<Link> link_;
    std::unique_ptr<Ticker> ticker_;
    ChipActivity quiet_;
    std::string savedPage_;
    std::optional<std::size_t> runFront_;  // the chip of "sim:NAME", in front for the run
    bool started_ = false;
};

}  // namespace

int RunHeadless(int argc, char* argv[], const Options& options, RunSettings& settings) {
    QCoreApplication app(argc, argv);
    HeadlessFace face;
    return Run(options, settings, face);
}
