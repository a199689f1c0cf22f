// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One whole calculation (a quarter cup, then "1 cup") against a baseline of what any
// flow program must do at least: read one number and write four with printf.

#include "flow/flow_computation.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

void BM_Calculation(benchmark::State& state) {
    flow::FlowTexts texts;
    for (auto _ : state) {
        const auto figures = flow::compute_quarter_cup("20", ".");
        texts = *flow::flow_for_container(figures, "1 cup", ".");
        benchmark::DoNotOptimize(texts);
    }
    if (texts != flow::FlowTexts{"11.24", "0.188", "42.56", "11.84"}) {
        state.SkipWithError("the calculation gave the wrong figures");
    }
}
BENCHMARK(BM_Calculation);

void BM_Baseline_strtod_4snprintf(benchmark::State& state) {
    char buffers[4][32];
    const char* time = "20";
    benchmark::DoNotOptimize(time);
    for (auto _ : state) {
        const double seconds = std::strtod(time, nullptr);
        const double flow = 56.25 / seconds;
        std::snprintf(buffers[0], sizeof buffers[0], "%.2f", flow * 4);
        std::snprintf(buffers[1], sizeof buffers[1], "%.2f", flow * 4 / 60);
        std::snprintf(buffers[2], sizeof buffers[2], "%.2f", flow * 4 * 3.785);
        std::snprintf(buffers[3], sizeof buffers[3], "%.2f", flow * 4 * 3.785 / 3.6);
        benchmark::DoNotOptimize(buffers);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Baseline_strtod_4snprintf);

} // namespace

BENCHMARK_MAIN();
