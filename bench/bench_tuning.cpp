#include <benchmark/benchmark.h>

#include "tuning/number_text.h"
#include "tuning/tuning.h"

namespace {

using namespace tuning;

const TuningInputs StartUpInputs{10700, 12.5, 1000, 7200.0, 7200, true, true};

// One recompute of the frequency group as the window does it, texts included.
void BM_ComputeTuningDisplay(benchmark::State& state) {
    SetDecimalSeparator(',');
    TuningInputs inputs = StartUpInputs;
    for (auto _ : state) {
        benchmark::DoNotOptimize(inputs);
        benchmark::DoNotOptimize(ComputeTuningDisplay(inputs));
    }
}
BENCHMARK(BM_ComputeTuningDisplay);

// The extended-precision arithmetic alone.
void BM_ComputeTuningFrequencies(benchmark::State& state) {
    TuningInputs inputs = StartUpInputs;
    for (auto _ : state) {
        benchmark::DoNotOptimize(inputs);
        benchmark::DoNotOptimize(ComputeTuningFrequencies(inputs));
    }
}
BENCHMARK(BM_ComputeTuningFrequencies);

// A typed VCO frequency: conversion plus the exact grid test.
void BM_VcoEntry(benchmark::State& state) {
    SetDecimalSeparator(',');
    for (auto _ : state) {
        const double vco = StrToFloat("100,025");
        benchmark::DoNotOptimize(DividerFromVcoFrequency(12.5, vco, true));
    }
}
BENCHMARK(BM_VcoEntry);

}  // namespace
