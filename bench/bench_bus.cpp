#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "bus/lpt_port.h"
#include "bus/serial_bus.h"
#include "lc72131/simulated_chip.h"
#include "lc72131/transfer.h"
#include "support/test_data.h"

// Bus transfers on the simulated chip. Besides the time of one transfer each reports:
//   delay_ratio   sum of transfer times / sum of the same number of BusDelays timed alone, each
//                 transfer paired with its delays in the same iteration: what the port accesses add
//   chip_min_us   the same transfer with every interval at the chip's 0.75 us minimum
//   chip_ratio    (microsecond timing) transfer time / chip_min_us

namespace {

constexpr double ChipMinimumUs = 0.75;
constexpr int WriteDelays = 196;
constexpr int ReadDelays = 75;

using Seconds = std::chrono::duration<double>;

void ToIdle() { SerialBus(InstalledPortIo(), DefaultWiring, 0).Run(IdleLevels()); }

double Elapsed(std::chrono::steady_clock::time_point start) {
    return Seconds(std::chrono::steady_clock::now() - start).count();
}

template <class Transfer>
void RunTransfer(benchmark::State& state, BusTiming timing, int delays, Transfer transfer) {
    SimulatedChip chip;
    ScopedPortIo installed(chip);
    ToIdle();
    SerialBus bus(InstalledPortIo(), DefaultWiring, timing);

    double transfers = 0;
    double alone = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        transfer(bus);
        const double took = Elapsed(start);
        state.SetIterationTime(took);
        transfers += took;
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < delays; ++i) {
            bus.BusDelay();
        }
        alone += Elapsed(start);
        state.ResumeTiming();
    }
    const double chipMinUs = delays * ChipMinimumUs;
    state.counters["delay_ratio"] = transfers / alone;
    state.counters["chip_min_us"] = chipMinUs;
    if (timing.microseconds != 0) {
        state.counters["chip_ratio"] = transfers / static_cast<double>(state.iterations()) * 1e6 / chipMinUs;
    }
    if (!chip.ProtocolErrors().empty()) {
        state.SkipWithError(chip.ProtocolErrors().front().c_str());
    }
}

void Write(SerialBus& bus) { lc72131::WriteFrames(bus, StartUpIn1, StartUpIn2); }
void Read(SerialBus& bus) { benchmark::DoNotOptimize(lc72131::ReadFrame(bus)); }

void BM_WriteTransfer(benchmark::State& state) { RunTransfer(state, BusTiming{}, WriteDelays, Write); }
BENCHMARK(BM_WriteTransfer)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ReadTransfer(benchmark::State& state) { RunTransfer(state, BusTiming{}, ReadDelays, Read); }
BENCHMARK(BM_ReadTransfer)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --bus-delay-us N: the same transfers with each delay N microseconds on the steady clock.
void BM_WriteTransferMicroseconds(benchmark::State& state) {
    RunTransfer(state, BusTiming{BusDelayCount, static_cast<uint32_t>(state.range(0))}, WriteDelays, Write);
}
BENCHMARK(BM_WriteTransferMicroseconds)->Arg(1)->Arg(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ReadTransferMicroseconds(benchmark::State& state) {
    RunTransfer(state, BusTiming{BusDelayCount, static_cast<uint32_t>(state.range(0))}, ReadDelays, Read);
}
BENCHMARK(BM_ReadTransferMicroseconds)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One delay at a tenth, once and ten times the program's count: the time must scale with the count.
void BM_BusDelay(benchmark::State& state) {
    SerialBus bus(InstalledPortIo(), DefaultWiring, static_cast<uint32_t>(state.range(0)));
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
