#include "bus/lpt_port.h"

#include <optional>
#include <utility>

#include "bus/absent_port.h"

namespace {

AbsentPort& NotConnected() {
    static AbsentPort port;
    return port;
}

PortIo* installed = nullptr;

// Passes every access on and tells the watch what reached the lines, so that the default RunScript
// makes exactly the accesses it makes unwatched.
class WatchedAccess final : public PortIo {
public:
    WatchedAccess(PortIo& port, LineWatch& watch) : port_(port), watch_(watch) {}

    uint16_t Read(uint16_t address) override {
        const uint16_t value = port_.Read(address);
        if (address == LptStatusPort) {
            watch_.Sampled(value, std::nullopt);
        }
        return value;
    }
    void Write(uint16_t address, uint8_t value) override {
        port_.Write(address, value);
        if (address == LptDataPort) {
            watch_.Driven(value, std::nullopt);
        }
    }

private:
    PortIo& port_;
    LineWatch& watch_;
};

}  // namespace

PortIo::~PortIo() { UninstallPortIo(*this); }

void PortIo::ReportFault(int error, std::string what) {
    if (!fault_) {
        fault_ = PortFault{error, std::move(what)};
    }
}

void PortIo::RunScript(const BusScript& script, const BusLines& lines, const Delay& delay, const SampleSink& onSample,
                       LineWatch* watch) {
    std::optional<WatchedAccess> watched;
    if (watch != nullptr) {
        watched.emplace(*this, *watch);
    }
    PortIo& port = watched ? static_cast<PortIo&>(*watched) : *this;
    for (const BusStep& step : script.Steps()) {
        switch (step.kind) {
            case BusStep::Set: SetLptLine(port, lines.DataBit(step.line), step.level); break;
            case BusStep::Delay: delay(); break;
            case BusStep::Sample: {
                const int32_t level = GetLptStatusLine(port, lines.doIndex);
                if (onSample) {
                    onSample(level);
                }
                break;
            }
        }
    }
}

void InstallPortIo(PortIo& io) { installed = &io; }

void UninstallPortIo(PortIo& io) {
    if (installed == &io) {
        installed = nullptr;
    }
}

PortIo& InstalledPortIo() { return installed != nullptr ? *installed : NotConnected(); }

void SetLptLine(PortIo& io, int32_t line, uint8_t level) {
    auto value = static_cast<uint8_t>(io.Read(LptDataPort) & 0xFFu);
    const auto mask = static_cast<uint8_t>(1u << line);
    if (level != 0) {
        value = static_cast<uint8_t>(value | mask);
    } else {
        value = static_cast<uint8_t>(value & ~mask);
    }
    io.Write(LptDataPort, value);
}

void SetLptLine(int32_t line, uint8_t level) { SetLptLine(InstalledPortIo(), line, level); }

int32_t GetLptStatusLine(PortIo& io, int32_t index) {
    const auto status = static_cast<int16_t>(io.Read(LptStatusPort));
    return (status >> (7 - index)) & 1;
}

int32_t GetLptStatusLine(int32_t index) { return GetLptStatusLine(InstalledPortIo(), index); }
