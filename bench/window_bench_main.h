#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

// main() of a benchmark that builds windows: a QApplication first (on the offscreen platform
// unless another one is asked for), then the program's own set-up, then the benchmarks.
template <typename SetUp>
int RunWindowBenchmarks(int argc, char** argv, SetUp setUp) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    setUp();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
