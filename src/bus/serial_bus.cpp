#include "bus/serial_bus.h"

#include <chrono>

namespace {

// Out of line, so that every delay runs the same machine code wherever it is called from.
__attribute__((noinline)) void SpinLoop(uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        // The empty asm claims to read and change the counter, so the optimiser has to keep every
        // iteration; the counter stays in a register and no memory is touched.
        __asm__ __volatile__("" : "+r"(i));
    }
}

}  // namespace

BusScript IdleLevels() {
    BusScript idle;
    idle.Set(BusStep::Ce, 0);
    idle.Set(BusStep::Cl, 1);
    idle.Set(BusStep::Di, 0);
    return idle;
}

SerialBus::SerialBus(PortIo& port, BusLines lines, BusTiming timing) : port_(port), lines_(lines), timing_(timing) {}

void SerialBus::BusDelay() {
    if (timing_.microseconds != 0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(timing_.microseconds);
        while (std::chrono::steady_clock::now() < end) {
        }
        return;
    }
    SpinLoop(timing_.loopCount);
}

void SerialBus::Run(const BusScript& script, const PortIo::SampleSink& onSample) {
    port_.RunScript(script, lines_, [this] { BusDelay(); }, onSample, nullptr);
}

int32_t SerialBus::SampleDo() {
    BusScript script;
    script.Sample();
    int32_t level = 0;
    Run(script, [&level](int32_t sampled) { level = sampled; });
    return level;
}

void SerialBus::WriteBusBit(uint8_t bit) {
    BusScript script;
    script.WriteBit(bit);
    Run(script);
}

int32_t SerialBus::ReadBusBit() {
    BusScript script;
    script.ReadBit();
    int32_t level = 0;
    Run(script, [&level](int32_t sampled) { level = sampled; });
    return level;
}
