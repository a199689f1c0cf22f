// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading the numbers people type and files hold ("20", "5.63", "19.5") three ways: the
// calculation's reader, the survey's reader, and std::from_chars alone, the least that
// any reader built on it costs. Tells whether the readers' hand-written path for short
// numbers still pays for itself.

#include "flow/number_read.h"
#ifdef RIVULOX_BENCH_SURVEY
#include "survey/entry.h"
#endif

#include <array>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

// Fill times, flows and the calculation's own figures, as typed and as written back.
constexpr std::array<std::string_view, 8> texts = {"20",   "5.63",  "-0.094", "56250.00",
                                                   "19.5", "31.22", "2.8125", "11.24"};
constexpr double sum_of_texts = 20 + 5.63 - 0.094 + 56250.00 + 19.5 + 31.22 + 2.8125 + 11.24;

template <typename Read> void read_all(benchmark::State& state, Read read) {
    double sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (const std::string_view text : texts) {
            std::string_view shown = text;
            benchmark::DoNotOptimize(shown);
            sum += read(shown);
        }
        benchmark::DoNotOptimize(sum);
    }
    if (std::abs(sum - sum_of_texts) > 1e-9) {
        state.SkipWithError("a number was read wrong");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void BM_Read_text_to_double(benchmark::State& state) {
    read_all(state, [](std::string_view text) { return flow::text_to_double(text, "."); });
}
BENCHMARK(BM_Read_text_to_double);

void BM_Read_from_chars(benchmark::State& state) {
    read_all(state, [](std::string_view text) {
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    });
}
BENCHMARK(BM_Read_from_chars);

#ifdef RIVULOX_BENCH_SURVEY
void BM_Read_survey_parse_number(benchmark::State& state) {
    read_all(state, [](std::string_view text) {
        double value = 0;
        benchmark::DoNotOptimize(survey::parse_number(text, false, value));
        return value;
    });
}
BENCHMARK(BM_Read_survey_parse_number);
#endif

} // namespace

BENCHMARK_MAIN();
