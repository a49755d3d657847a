#include "ports/connection.h"

#include <utility>

PortConnection::PortConnection(std::string name, std::unique_ptr<PortIo> backend, Reopen reopen)
    : name_(std::move(name)),
      backend_(std::move(backend)),
      reopen_(std::move(reopen)),
      state_(backend_ ? State::Connected : State::NotConnected) {}

void PortConnection::CheckBackend() {
    if (!backend_ || !backend_->Fault()) {
        return;
    }
    lastFault_ = *backend_->Fault();
    backend_.reset();
    state_ = State::Lost;
    anyAttempt_ = false;
    if (listener_) {
        listener_(Event::Lost);
    }
}

bool PortConnection::TryReconnect(std::chrono::steady_clock::time_point now) {
    if (state_ != State::Lost || !reopen_) {
        return false;
    }
    if (anyAttempt_ && now - lastAttempt_ < RetryInterval) {
        return false;
    }
    anyAttempt_ = true;
    lastAttempt_ = now;
    std::unique_ptr<PortIo> port = reopen_();
    if (!port || port->Fault()) {
        return false;
    }
    backend_ = std::move(port);
    state_ = State::Connected;
    if (listener_) {
        listener_(Event::Back);
    }
    return true;
}

uint16_t PortConnection::Read(uint16_t address) {
    if (!backend_) {
        return 0xFF;
    }
    const uint16_t value = backend_->Read(address);
    CheckBackend();
    return backend_ ? value : 0xFF;
}

void PortConnection::Write(uint16_t address, uint8_t value) {
    if (backend_) {
        backend_->Write(address, value);
        CheckBackend();
    }
}

void PortConnection::RunScript(const BusScript& script, const BusLines& lines, const Delay& delay,
                               const SampleSink& onSample, LineWatch* watch) {
    if (!backend_) {
        PortIo::RunScript(script, lines, delay, onSample, watch);  // as a port that is not connected
        return;
    }
    backend_->RunScript(script, lines, delay, onSample, watch);
    CheckBackend();
}
