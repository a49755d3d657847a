#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "bus/lpt_port.h"
#include "bus/serial_bus.h"
#include "lc72131/simulated_chip.h"
#include "lc72131/transfer.h"

// Bus transfers on the simulated chip with the program's own delay count. Besides the time of one
// transfer each transfer benchmark reports:
//   delay_ratio  transfer time / (its delays x one BusDelay timed alone): what the port accesses add
//   chip_min_us  the same transfer with every interval at the chip's 0.75 us minimum

namespace {

constexpr BusLines ChipLines{0, 1, 2, 1};
constexpr double ChipMinimumUs = 0.75;

using Seconds = std::chrono::duration<double>;

void ToIdle() {
    SetLptLine(ChipLines.ce, 0);
    SetLptLine(ChipLines.cl, 1);
    SetLptLine(ChipLines.di, 0);
}

double OneDelaySeconds(SerialBus& bus) {
    constexpr int Delays = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Delays; ++i) {
        bus.BusDelay();
    }
    return Seconds(std::chrono::steady_clock::now() - start).count() / Delays;
}

template <class Transfer>
void RunTransfer(benchmark::State& state, int delays, Transfer transfer) {
    SimulatedChip chip;
    ScopedPortIo installed(chip);
    ToIdle();
    SerialBus bus(ChipLines);

    int64_t transfers = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        transfer(bus);
        ++transfers;
    }
    const double perTransfer =
        Seconds(std::chrono::steady_clock::now() - start).count() / static_cast<double>(transfers);

    state.counters["delay_ratio"] = perTransfer / (delays * OneDelaySeconds(bus));
    state.counters["chip_min_us"] = delays * ChipMinimumUs;
    if (!chip.ProtocolErrors().empty()) {
        state.SkipWithError(chip.ProtocolErrors().front().c_str());
    }
}

void BM_WriteTransfer(benchmark::State& state) {
    RunTransfer(state, 196, [](SerialBus& bus) { lc72131::WriteFrames(bus, 0x4A03E8, 0x132200); });
}
BENCHMARK(BM_WriteTransfer)->Unit(benchmark::kMicrosecond);

void BM_ReadTransfer(benchmark::State& state) {
    RunTransfer(state, 75, [](SerialBus& bus) { benchmark::DoNotOptimize(lc72131::ReadFrame(bus)); });
}
BENCHMARK(BM_ReadTransfer)->Unit(benchmark::kMicrosecond);

// One delay at a tenth, once and ten times the program's count: the time must scale with the count.
void BM_BusDelay(benchmark::State& state) {
    SerialBus bus(ChipLines, static_cast<uint32_t>(state.range(0)));
    for (auto _ : state) {
        bus.BusDelay();
    }
}
BENCHMARK(BM_BusDelay)
    ->Arg(BusDelayCount / 10)
    ->Arg(BusDelayCount)
    ->Arg(BusDelayCount * 10)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
