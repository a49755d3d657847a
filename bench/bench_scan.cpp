// The band scan's pace on the simulated chip at --bus-delay-us 1, on the real timers.
//
// BM_Scan/<settle ms>/<gate ms>: one iteration scans 20 points. Counters:
//   points_per_s  points measured per second
//   bare_ms       settle + gate + a point's transfers (two sends and a status read, timed alone)
//   bare_ratio    bare_ms / the time a point took
//   limit_ms      the least a point can take: bare_ms plus what the chip's own wait before it opens
//                 the gate (1-3 ms after the start, never sooner) adds beyond the settle time
//   ratio         limit_ms / the time a point took; 1 means the scan adds nothing to its waits
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <chrono>
#include <string>
#include <variant>

#include "service/scan_run.h"
#include "bus/serial_bus.h"
#include "lc72131/driver.h"
#include "lc72131/simulated_chip.h"
#include "scan/plan.h"
#include "scan_transfers.h"
#include "support/test_data.h"
#include "window_bench_main.h"

namespace {

using Seconds = std::chrono::duration<double>;
using Clock = std::chrono::steady_clock;

constexpr int PointsPerRun = 20;

lc72131::GateTime GateOf(int64_t ms) {
    switch (ms) {
        case 4: return lc72131::GateTime::Ms4;
        case 8: return lc72131::GateTime::Ms8;
        case 32: return lc72131::GateTime::Ms32;
        default: return lc72131::GateTime::Ms64;
    }
}

void BM_Scan(benchmark::State& state) {
    const std::chrono::milliseconds settle(state.range(0));
    const lc72131::GateTime gate = GateOf(state.range(1));

    lc72131::SimulatedChip chip;
    std::string error;
    chip.SetBand(*lc72131::SimulatedBand::Parse("vco=95-125,stations=88.1/89.3", error));
    lc72131::Driver driver;

    scan::Request request;
    request.fromKHz = 98000;
    request.stepKHz = 100;
    request.toKHz = request.fromKHz + request.stepKHz * (PointsPerRun - 1);
    request.settle = settle;
    request.gate = gate;
    const auto planned = scan::MakePlan(request, driver.Tuning(), driver.VcoRange());
    if (!std::holds_alternative<scan::Plan>(planned)) {
        state.SkipWithError("the request makes no plan");
        return;
    }
    const scan::Plan& plan = std::get<scan::Plan>(planned);

    const scan::PointTiming timing = scan::TimingOf(settle, gate);
    const double waitsMs = static_cast<double>((timing.startAfterTune + timing.readAfterStart).count()) / 1000.0;
    const double transfersMs = ScanPointTransfersMs(driver, chip);
    const double limitMs = waitsMs + transfersMs;
    const double bareMs = static_cast<double>(settle.count() + lc72131::Of(lc72131::GateTimes, gate).ms) + transfersMs;

    double seconds = 0;
    int64_t points = 0;
    Link link(&chip, DefaultWiring);
    link.SetTiming(OneMicrosecond);
    for (auto _ : state) {
        ScanRun run(driver, link, plan);
        QEventLoop loop;
        QObject::connect(&run, &ScanRun::Ended, &loop, &QEventLoop::quit);
        const auto start = Clock::now();
        run.Start();
        loop.exec();
        const double took = Seconds(Clock::now() - start).count();
        state.SetIterationTime(took);
        if (run.GetState() != ScanRun::State::Finished || run.Points().size() != plan.points.size()) {
            state.SkipWithError("the scan did not measure every point");
            return;
        }
        seconds += took;
        points += static_cast<int64_t>(run.Points().size());
    }
    const double pointMs = seconds * 1000.0 / static_cast<double>(points);
    state.counters["points_per_s"] = 1000.0 / pointMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["bare_ratio"] = bareMs / pointMs;
    state.counters["limit_ms"] = limitMs;
    state.counters["ratio"] = limitMs / pointMs;
}

// The window's default (10 ms settle, 32 ms gate), the shortest (no settle, 4 ms gate, where the
// chip's own wait before the gate weighs most) and one between.
BENCHMARK(BM_Scan)
    ->Args({10, 32})
    ->Args({2, 8})
    ->Args({0, 4})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv, [] {});
}
