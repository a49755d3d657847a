#include "sim/simulated_port.h"

#include <utility>

namespace {

constexpr uint8_t Mask(int line) { return static_cast<uint8_t>(1u << line); }

}  // namespace

std::chrono::nanoseconds SimulatedPort::SteadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

SimulatedPort::SimulatedPort(PinLevelChip& chip, Clock lineClock) : chip_(chip), lineClock_(std::move(lineClock)) {}

uint16_t SimulatedPort::Read(uint16_t address) {
    if (address == LptDataPort) {
        return data_;
    }
    if (address == LptStatusPort) {
        const auto unconnected = static_cast<uint8_t>(0xFFu & ~Mask(DoStatusBit));
        return static_cast<uint16_t>(unconnected | (chip_.OutputLevel() ? Mask(DoStatusBit) : 0u));
    }
    return 0xFF;
}

void SimulatedPort::Write(uint16_t address, uint8_t value) {
    if (address != LptDataPort) {
        return;
    }
    const auto changedBits = static_cast<uint8_t>(data_ ^ value);
    data_ = value;
    PinChange change{};
    change.changed = static_cast<uint8_t>(((changedBits & Mask(CeLine)) != 0 ? PinChange::Ce : 0) |
                                          ((changedBits & Mask(ClLine)) != 0 ? PinChange::Cl : 0) |
                                          ((changedBits & Mask(DiLine)) != 0 ? PinChange::Di : 0));
    if (change.changed == 0) {
        return;
    }
    change.levels = {(value & Mask(CeLine)) != 0, (value & Mask(ClLine)) != 0, (value & Mask(DiLine)) != 0};
    change.now = lineClock_();
    chip_.PinsChanged(change);
}
