// The band scan in its window, plot included, on the simulated chip at --bus-delay-us 1 with no
// settle time and the 4 ms gate, where what the scan adds to its waits weighs most; and the plot
// alone, fed as the window feeds it.
//
// BM_ScanWindow/<points>: one scan of that many points (0: the page's whole range, 60,536 points at
// its finest step) through the scan window, shown. Counters:
//   points, points_per_s
//   limit_ms        the least a point can take: its waits and transfers (as BM_Scan)
//   ratio           limit_ms / the time a point took; 1 means the window adds nothing
//   stall_ms        the longest the event loop went without serving a 1 ms timer, and when it began
//   stall_at_s      (seconds from the start)
//   heap_per_point  what the heap grew by during the scan, per point: the scan's points and the plot
// BM_PlotBatch/<points>: a batch of 20 new points (100 ms of the fastest scan) added to a plot
//   already holding <points>, and painted; the time is per batch.
// BM_PlotMemory/<points>: the heap a plot takes for that many points, fed in batches of 20 and
//   painted after each 1,000: plot_bytes_per_point.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bus/lpt_port.h"
#include "bus/serial_bus.h"
#include "lc72131/driver.h"
#include "lc72131/simulated_chip.h"
#include "scan/findings.h"
#include "scan/plan.h"
#include "scan_transfers.h"
#include "support/test_data.h"
#include "tuning/number_text.h"
#include "ui_main_form.h"
#include "ui_scan_window.h"
#include "widgets/message_box.h"
#include "window/main_form.h"
#include "window/scan/scan_chart.h"
#include "window/scan/scan_window.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int BatchPoints = 20;

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;  // small blocks and those mapped on their own
}

void ShowAndPaint(QWidget& widget) {
    widget.show();
    QElapsedTimer waited;
    waited.start();
    while ((widget.windowHandle() == nullptr || !widget.windowHandle()->isExposed()) && waited.elapsed() < 5000) {
        QApplication::processEvents();
    }
    QApplication::processEvents();
}

// The three transfers of one point, back to back with no wait.
double TransfersMs() {
    lc72131::SimulatedChip chip;
    lc72131::Driver driver;
    return ScanPointTransfersMs(driver, chip);
}

// The longest the event loop goes without serving a timer of 1 ms.
class StallProbe {
public:
    StallProbe() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            if (now - last_ > longest_) {
                longest_ = now - last_;
                longestAt_ = last_;
            }
            last_ = now;
        });
        clock_.start();
        timer_.start();
    }
    double LongestMs() const { return static_cast<double>(longest_) / 1e6; }
    // When the longest began, in seconds from the probe's start.
    double LongestAtS() const { return static_cast<double>(longestAt_) / 1e9; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
    qint64 longestAt_ = 0;
};

void BM_ScanWindow(benchmark::State& state) {
    lc72131::SimulatedChip chip;
    std::string error;
    chip.SetBand(*lc72131::SimulatedBand::Parse("vco=95-125,stations=88.1/89.3/100.2/104.5", error));
    ScopedPortIo installed(chip);
    QString refused;
    SetMessagePresenter([&refused](int32_t, const QString& text) { refused = text; });
    TMainForm form;
    form.SetBusTiming(OneMicrosecond);
    // The page's finest step, 1 kHz: a 2 kHz grid from 10 to 131.07 MHz, 60,536 points.
    form.ui().Step_ComboBox->setCurrentIndex(form.ui().Step_ComboBox->count() - 1);
    ShowAndPaint(form);
    form.OpenScanWindow();
    ScanWindow& window = *form.Scan();
    ShowAndPaint(window);
    Ui::ScanWindow& ui = window.ui();
    // The page's whole range on its grid, or as many points of it as asked.
    double from = 0;
    double step = 0;
    if (!TryStrToFloat(ui.From_Edit->text().toStdString(), from) || !TryStrToFloat(ui.Step_Edit->text().toStdString(), step)) {
        state.SkipWithError("no range to scan");
        return;
    }
    if (state.range(0) > 0) {
        const double to = from + static_cast<double>(state.range(0) - 1) * step / 1000.0;
        ui.To_Edit->setText(QString::fromStdString(FormatGeneral(to)));
    }
    ui.Settle_SpinBox->setValue(0);
    ui.Gate_ComboBox->setCurrentIndex(0);  // 4 ms

    const scan::PointTiming timing = scan::TimingOf(std::chrono::milliseconds(0), lc72131::GateTime::Ms4);
    const double limitMs = static_cast<double>((timing.startAfterTune + timing.readAfterStart).count()) / 1000.0 + TransfersMs();
    double seconds = 0;
    double stallMs = 0;
    double stallAtS = 0;
    std::size_t points = 0;
    double heapPerPoint = 0;
    for (auto _ : state) {
        const std::size_t heap = HeapInUse();
        StallProbe probe;
        const auto start = Clock::now();
        window.StartClicked();
        if (window.Run() == nullptr) {
            state.SkipWithError(("the scan did not start: " + refused.toStdString()).c_str());
            SetMessagePresenter({});
            return;
        }
        QEventLoop loop;
        QObject::connect(window.Run(), &ScanRun::Ended, &loop, &QEventLoop::quit);
        loop.exec();
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(took);
        if (window.Run()->GetState() != ScanRun::State::Finished) {
            state.SkipWithError("the scan did not finish");
            return;
        }
        seconds += took;
        points += window.Run()->Points().size();
        if (probe.LongestMs() > stallMs) {
            stallMs = probe.LongestMs();
            stallAtS = probe.LongestAtS();
        }
        heapPerPoint = (static_cast<double>(HeapInUse()) - static_cast<double>(heap)) / static_cast<double>(window.Run()->Points().size());
    }
    const double pointMs = seconds * 1000.0 / static_cast<double>(points);
    state.counters["points"] = static_cast<double>(window.Run()->Points().size());
    state.counters["points_per_s"] = 1000.0 / pointMs;
    state.counters["limit_ms"] = limitMs;
    state.counters["ratio"] = limitMs / pointMs;
    state.counters["stall_ms"] = stallMs;
    state.counters["stall_at_s"] = stallAtS;
    state.counters["heap_per_point"] = heapPerPoint;
    SetMessagePresenter({});
}

// A band of 64 to 160 MHz as a scan measures it: mostly noise thousands of kHz off the IF, a station
// now and then near it, the lock in long runs.
std::vector<scan::Measurement> Points(std::size_t count) {
    std::vector<scan::Measurement> points(count);
    for (std::size_t i = 0; i < count; ++i) {
        scan::Measurement& p = points[i];
        p.fieldKHz = 64000.0L + static_cast<long double>(i) * 96000.0L / static_cast<long double>(count);
        p.divider = static_cast<uint32_t>(2560 + i);
        p.locked = (i / 3000) % 3 != 0;
        p.deviationKHz = i % 400 < 8 ? static_cast<double>(i % 400) * 10.0 - 40.0 : -2000.0 - static_cast<double>((i * 7919) % 6000);
        p.ifKHz = 10700 + p.deviationKHz;
        p.ifCount = static_cast<uint32_t>(p.ifKHz * 32);
    }
    return points;
}

void BM_PlotBatch(benchmark::State& state) {
    const auto held = static_cast<std::size_t>(state.range(0));
    const std::size_t batches = 50;
    const std::vector<scan::Measurement> points = Points(held + batches * BatchPoints);
    ScanChart chart;
    chart.resize(700, 330);
    chart.Begin(64, 160, 10);
    ShowAndPaint(chart);
    std::vector<scan::Measurement> shown(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(held));
    chart.Add(shown, 0);
    QApplication::processEvents();
    for (auto _ : state) {
        if (shown.size() + BatchPoints > points.size()) {
            state.SkipWithError("out of points");
            break;
        }
        const std::size_t from = shown.size();
        shown.insert(shown.end(), points.begin() + static_cast<std::ptrdiff_t>(from),
                     points.begin() + static_cast<std::ptrdiff_t>(from + BatchPoints));
        const auto start = Clock::now();
        chart.Add(shown, from);
        QApplication::processEvents();  // the repaint it asked for
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void BM_PlotMemory(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::vector<scan::Measurement> points = Points(count);
    double perPoint = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto chart = std::make_unique<ScanChart>();
        chart->resize(700, 330);
        ShowAndPaint(*chart);
        // The points the scan holds are the scan's, not the plot's.
        std::vector<scan::Measurement> shown;
        shown.reserve(count);
        const std::size_t heap = HeapInUse();
        chart->Begin(64, 160, 10);
        for (std::size_t from = 0; from < count; from += BatchPoints) {
            const std::size_t to = std::min(count, from + BatchPoints);
            shown.insert(shown.end(), points.begin() + static_cast<std::ptrdiff_t>(from), points.begin() + static_cast<std::ptrdiff_t>(to));
            chart->Add(shown, from);
            if (from % 1000 == 0) {
                QApplication::processEvents();
            }
        }
        QApplication::processEvents();
        perPoint = (static_cast<double>(HeapInUse()) - static_cast<double>(heap)) / static_cast<double>(count);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["plot_bytes_per_point"] = perPoint;
}

}  // namespace

BENCHMARK(BM_ScanWindow)->Arg(100)->Arg(2000)->Arg(10000)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PlotBatch)->Arg(100)->Arg(2000)->Arg(10000)->Arg(60536)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotMemory)->Arg(2000)->Arg(10000)->Arg(60536)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
