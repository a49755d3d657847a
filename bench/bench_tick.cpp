// One tick of the 100 ms cycle in each of the four option states (the IF counter's starting and
// reading ticks apart), on the simulated chip and a shown window, so the status bar really repaints.
//
// BM_Tick/<state>: the program's own delay count. Counters:
//   delays   the bus delays the tick must make
//   ratio    sum of tick times / sum of the same number of BusDelays timed alone right after each
//            tick, in the same iteration; 1 means the delays are all there is
//   max_ms   the longest single tick seen: how long the window stayed blocked
// BM_TickWithoutDelays/<state>: the same tick with a delay count of 0, which leaves only what the tick
// adds to its delays (the chip's timing checks fail here and are not looked at). Counters:
//   overhead_pct  mean tick time / (delays x one BusDelay of the program's count), in percent
// BM_BusDelay: one delay of the program's count.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>
#include <vector>

#include "window/main_form.h"
#include "bus/lpt_port.h"
#include "bus/serial_bus.h"
#include "lc72131/simulated_chip.h"
#include "ui_main_form.h"
#include "support/window_on_port.h"
#include "window_bench_main.h"

namespace {

using Seconds = std::chrono::duration<double>;

enum class Option { None, Monitor, AutoSend, IfCounter };

// Which ticks of the IF counter's alternation are timed; the others run untimed in between.
enum class Timed { Every, StartOnly, ReadOnly };

// The delays each kind of tick makes: a send of both frames 196, a read 75.
constexpr int ReadDelays = 75;
constexpr int SendDelays = 196;

struct TickKind {
    const char* name;
    Option option;
    Timed timed;
    int delays;
};

constexpr TickKind TickKinds[] = {
    {"Idle", Option::None, Timed::Every, 0},
    {"Monitoring", Option::Monitor, Timed::Every, ReadDelays},
    {"Continuous", Option::AutoSend, Timed::Every, SendDelays + ReadDelays},
    {"IfCounterStart", Option::IfCounter, Timed::StartOnly, 2 * SendDelays},
    {"IfCounterRead", Option::IfCounter, Timed::ReadOnly, ReadDelays},
};

constexpr BusLines ChipLines{0, 1, 2, 1};

// The time of `delays` bus delays of the program's count, run alone, back to back.
double DelaysAlone(int delays) {
    SerialBus bus(InstalledPortIo(), ChipLines);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < delays; ++i) {
        bus.BusDelay();
    }
    return Seconds(std::chrono::steady_clock::now() - start).count();
}

double Mean(const std::vector<double>& values) {
    return values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

QCheckBox* BoxFor(Ui::MainForm& f, Option option) {
    switch (option) {
        case Option::Monitor: return f.MonitorOn_CheckBox;
        case Option::AutoSend: return f.AutoSend_CheckBox;
        case Option::IfCounter: return f.ActivateIFC_CheckBox;
        case Option::None: break;
    }
    return nullptr;
}

void RunTicks(benchmark::State& state, const TickKind& kind, bool withDelays) {
    SimulatedChip chip;
    WindowOnPort window(chip);  // ticks are called back to back here
    TMainForm& form = *window.form;
    if (!withDelays) {
        form.SetBusDelayCountForTesting(0);
    }
    form.show();
    QApplication::processEvents();
    if (QCheckBox* box = BoxFor(form.ui(), kind.option)) {
        box->click();
    }

    // With delays, each tick is paired with its delays timed alone right after it, so that a change
    // of load or clock speed on the machine touches both sides of the ratio alike.
    std::vector<double> ticks;
    double delaysAlone = 0;
    for (auto _ : state) {
        const bool reads = form.CounterPhase == 1;
        if ((kind.timed == Timed::StartOnly && reads) || (kind.timed == Timed::ReadOnly && !reads)) {
            form.Timer1Timer();  // the other half of the alternation, not timed
        }
        const auto start = std::chrono::steady_clock::now();
        form.Timer1Timer();
        const double tick = Seconds(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(tick);
        ticks.push_back(tick);
        if (withDelays && kind.delays > 0) {
            state.PauseTiming();
            delaysAlone += DelaysAlone(kind.delays);
            state.ResumeTiming();
        }
    }

    state.counters["delays"] = kind.delays;
    if (withDelays) {
        state.counters["max_ms"] = ticks.empty() ? 0.0 : *std::max_element(ticks.begin(), ticks.end()) * 1e3;
        if (kind.delays > 0) {
            state.counters["ratio"] = std::accumulate(ticks.begin(), ticks.end(), 0.0) / delaysAlone;
        }
        if (!chip.ProtocolErrors().empty()) {
            state.SkipWithError(chip.ProtocolErrors().front().c_str());
        }
    } else if (kind.delays > 0) {
        constexpr int Sample = 400;
        const double oneDelay = DelaysAlone(Sample) / Sample;
        state.counters["overhead_pct"] = 100.0 * Mean(ticks) / (kind.delays * oneDelay);
    }
}

void BM_BusDelay(benchmark::State& state) {
    SerialBus bus(InstalledPortIo(), ChipLines);
    for (auto _ : state) {
        bus.BusDelay();
    }
}
BENCHMARK(BM_BusDelay)->Unit(benchmark::kMicrosecond);

// The pause between the end of one tick's work and the start of the next, on the real timer: the
// tick stops the timer during its work and starts it again at the end, so the pause should be the
// full 100 ms interval, never less. Counters: median_ms, min_ms, max_ms of the pauses.
class TickStartWatch : public QObject {
public:
    std::chrono::steady_clock::time_point lastStart;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer) {
            lastStart = std::chrono::steady_clock::now();
        }
        return QObject::eventFilter(watched, event);
    }
};

void BM_TimerInterval(benchmark::State& state) {
    SimulatedChip chip;
    WindowOnPort window(chip);
    TMainForm& form = *window.form;
    form.show();
    form.ui().MonitorOn_CheckBox->click();  // each tick reads: about 2 ms of work
    TickStartWatch starts;
    form.Timer1->installEventFilter(&starts);
    std::vector<double> pauses;
    auto lastEnd = std::chrono::steady_clock::time_point{};
    QEventLoop loop;
    // Connected after the window's own handler, so it runs when the tick's work is done.
    QObject::connect(form.Timer1, &QTimer::timeout, &loop, [&] {
        if (lastEnd != std::chrono::steady_clock::time_point{}) {
            pauses.push_back(std::chrono::duration<double, std::milli>(starts.lastStart - lastEnd).count());
        }
        lastEnd = std::chrono::steady_clock::now();
        loop.quit();
    });
    form.Timer1->start();
    loop.exec();  // the first tick only marks its end
    for (auto _ : state) {
        loop.exec();
        state.SetIterationTime(pauses.back() / 1e3);
    }
    std::sort(pauses.begin(), pauses.end());
    state.counters["median_ms"] = pauses[pauses.size() / 2];
    state.counters["min_ms"] = pauses.front();
    state.counters["max_ms"] = pauses.back();
}

void RegisterTickBenchmarks() {
    benchmark::RegisterBenchmark("BM_TimerInterval", BM_TimerInterval)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);
    for (const TickKind& kind : TickKinds) {
        benchmark::RegisterBenchmark((std::string("BM_Tick/") + kind.name).c_str(),
                                     [&kind](benchmark::State& state) { RunTicks(state, kind, true); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (const TickKind& kind : TickKinds) {
        benchmark::RegisterBenchmark((std::string("BM_TickWithoutDelays/") + kind.name).c_str(),
                                     [&kind](benchmark::State& state) { RunTicks(state, kind, false); })
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, RegisterTickBenchmarks); }
