// The recompute on the real window: conversions, the extended-precision arithmetic and the
// writes into the fields and labels. Runs on Qt's offscreen platform unless told otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <memory>

#include "window/main_form.h"
#include "bus/absent_port.h"
#include "bus/lpt_port.h"
#include "tuning/number_text.h"
#include "ui_main_form.h"
#include "support/window_on_port.h"
#include "window_bench_main.h"

namespace {

AbsentPort port;  // the window drives the bus lines at start-up; nothing needs to listen

std::unique_ptr<WindowOnPort> NewWindow(bool withIf) {
    auto window = std::make_unique<WindowOnPort>(port);
    if (withIf) {
        window->form->ui().UseIF_CheckBox->setChecked(true);  // the reception field is written too
    }
    return window;
}

void BM_RecalcFrequencies(benchmark::State& state) {
    const auto window = NewWindow(state.range(0) != 0);
    TMainForm* form = window->form.get();
    uint32_t step = 0;
    for (auto _ : state) {
        // Alternate the divider so every pass writes new texts.
        form->Divider = 4000 + (step++ & 1);
        form->RecalcFrequencies();
    }
    benchmark::DoNotOptimize(form->Divider);
}
BENCHMARK(BM_RecalcFrequencies)->Arg(0)->Arg(1)->ArgName("if_option")->Unit(benchmark::kMicrosecond);

// One arrow click as the handler runs it: commit (nothing pending), step, recompute.
void BM_DivButtonClick(benchmark::State& state) {
    const auto window = NewWindow(true);
    TMainForm* form = window->form.get();
    QObject* up = form->findChild<QObject*>(QStringLiteral("DivUp_SpeedButton"));
    QObject* down = form->findChild<QObject*>(QStringLiteral("DivDown_SpeedButton"));
    uint32_t click = 0;
    for (auto _ : state) {
        form->Div_ButtonClick((click++ & 1) != 0 ? down : up);
    }
    benchmark::DoNotOptimize(form->Divider);
}
BENCHMARK(BM_DivButtonClick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv, [] { SetDecimalSeparator(','); });
}
