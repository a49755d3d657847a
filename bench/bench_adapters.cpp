#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "ports/ftdi/ftdi_port.h"
#include "ports/gpio/gpio_port.h"
#include "bus/serial_bus.h"
#include "lc72131/transfer.h"
#include "support/fake_ftdi_link.h"
#include "support/fake_gpio_kernel.h"
#include "support/test_data.h"

// What a transfer costs on the adapters, counted at their lowest seams with fakes (no hardware):
//   round_trips   USB round trips of the FTDI adapter per transfer (goal: at most 2 for a send of both
//                 frames, at most 2 for a status read; more fails the benchmark)
//   steps, bus_us bit-bang steps put out per transfer, and the time they take at the fastest pacing
//   ioctls        GPIO ioctls per transfer: on a USB GPIO expander each is a USB transfer of its own

namespace {

constexpr int RoundTripGoal = 2;
// The fakes keep every call; the counts per transfer are the same in each iteration.

void Send(SerialBus& bus) { lc72131::WriteFrames(bus, StartUpIn1, StartUpIn2); }

// The window's status read: the frame and DO after it.
void ReadStatus(SerialBus& bus) {
    int32_t last = 0;
    bus.Run(lc72131::ReadScript(true), [&](int32_t level) { last = level; });
    benchmark::DoNotOptimize(last);
}

template <class Transfer>
void FtdiTransfer(benchmark::State& state, Transfer transfer) {
    FakeFtdiAdapter adapter;
    FtdiPort::OpenResult opened = FtdiPort::Open(LinkTo(adapter), "", FtdiPort::DefaultMap());
    ScopedPortIo installed(*opened.port);
    SerialBus bus(InstalledPortIo(), DefaultWiring, 0);
    bus.Run(IdleLevels());
    const int tripsBefore = adapter.RoundTrips();
    const std::size_t exchangesBefore = adapter.exchanges.size();
    for (auto _ : state) {
        transfer(bus);
    }
    const auto iterations = static_cast<double>(state.iterations());
    const double trips = (adapter.RoundTrips() - tripsBefore) / iterations;
    double steps = 0;
    for (std::size_t i = exchangesBefore; i < adapter.exchanges.size(); ++i) {
        steps += static_cast<double>(adapter.exchanges[i].size());
    }
    steps /= iterations;
    state.counters["round_trips"] = trips;
    state.counters["steps"] = steps;
    state.counters["bus_us"] = steps * std::chrono::duration<double, std::micro>(FtdiPort::MinStep).count();
    if (trips > RoundTripGoal) {
        state.SkipWithError("more USB round trips than the goal");
    }
}

void BM_FtdiSend(benchmark::State& state) { FtdiTransfer(state, Send); }
BENCHMARK(BM_FtdiSend)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_FtdiStatusRead(benchmark::State& state) { FtdiTransfer(state, ReadStatus); }
BENCHMARK(BM_FtdiStatusRead)->Iterations(1000)->Unit(benchmark::kMicrosecond);

template <class Transfer>
void GpioTransfer(benchmark::State& state, Transfer transfer) {
    FakeGpioKernel kernel;
    GpioPort::OpenResult opened = GpioPort::Open(kernel, kernel.path, PiMap());
    ScopedPortIo installed(*opened.port);
    SerialBus bus(InstalledPortIo(), DefaultWiring, 0);
    bus.Run(IdleLevels());
    const std::size_t callsBefore = kernel.calls.size();
    for (auto _ : state) {
        transfer(bus);
    }
    state.counters["ioctls"] =
        static_cast<double>(kernel.calls.size() - callsBefore) / static_cast<double>(state.iterations());
}

void BM_GpioSend(benchmark::State& state) { GpioTransfer(state, Send); }
BENCHMARK(BM_GpioSend)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_GpioStatusRead(benchmark::State& state) { GpioTransfer(state, ReadStatus); }
BENCHMARK(BM_GpioStatusRead)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
