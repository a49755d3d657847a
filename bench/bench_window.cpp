// The recompute on the real window: conversions, the extended-precision arithmetic and the
// writes into the fields and labels. Runs on Qt's offscreen platform unless told otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <memory>

#include "app/main_form.h"
#include "bus/absent_port.h"
#include "bus/lpt_port.h"
#include "tuning/number_text.h"
#include "ui_main_form.h"
#include "window_bench_main.h"

namespace {

AbsentPort port;  // the window drives the bus lines at start-up; nothing needs to listen

std::unique_ptr<TMainForm> NewWindow(bool withIf) {
    auto form = std::make_unique<TMainForm>();
    form->Timer1->stop();
    if (withIf) {
        form->ui().UseIF_CheckBox->setChecked(true);  // the reception field is written too
    }
    return form;
}

void BM_RecalcFrequencies(benchmark::State& state) {
    const auto form = NewWindow(state.range(0) != 0);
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
    const auto form = NewWindow(true);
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
    return RunWindowBenchmarks(argc, argv, [] {
        InstallPortIo(port);
        SetDecimalSeparator(',');
    });
}
