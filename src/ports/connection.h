#pragma once

// The port the program talks to, as the user named it. While the backend works every access goes to
// it; once it fails (unplugged, I/O error) the connection drops it, tells its listener once, and
// reads as a port that is not connected until the device can be opened again.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "bus/lpt_port.h"

class PortConnection final : public PortIo {
public:
    enum class State {
        Connected,     // the backend works
        NotConnected,  // there never was one (it could not be opened at start)
        Lost,          // it failed; reopening is tried
    };
    enum class Event { Lost, Back };

    using Reopen = std::function<std::unique_ptr<PortIo>()>;  // null while the device is still away
    using Listener = std::function<void(Event)>;
    static constexpr std::chrono::seconds RetryInterval{1};

    // A null backend starts NotConnected. `reopen` opens the same device again.
    PortConnection(std::string name, std::unique_ptr<PortIo> backend, Reopen reopen = {});

    State GetState() const { return state_; }
    const std::string& Name() const { return name_; }
    // The failure that made the port Lost.
    const PortFault& LastFault() const { return lastFault_; }

    // Called from inside an access when the port is lost or comes back; it must not start a transfer.
    void SetListener(Listener listener) { listener_ = std::move(listener); }

    // While Lost, tries to reopen the device, at most once per RetryInterval. True when it is back.
    bool TryReconnect(std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());

    uint16_t Read(uint16_t address) override;
    void Write(uint16_t address, uint8_t value) override;
    void RunScript(const BusScript& script, const BusLines& lines, const Delay& delay,
                   const SampleSink& onSample, LineWatch* watch) override;

private:
    void CheckBackend();

    std::string name_;
    std::unique_ptr<PortIo> backend_;
    Reopen reopen_;
    Listener listener_;
    State state_;
    PortFault lastFault_;
    bool anyAttempt_ = false;
    std::chrono::steady_clock::time_point lastAttempt_{};
};
