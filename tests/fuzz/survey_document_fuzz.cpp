// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the survey document reader and checks that a document it
// accepts is written back and read again as the same survey, and that its figures are
// finite or absent.

#include "fuzz_require.h"
#include "survey/analysis.h"
#include "survey/document.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    survey::Survey read;
    try {
        read = survey::read_document(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const survey::DocumentError&) {
        return 0;
    }
    const std::string written = survey::write_document(read);
    survey::Survey again;
    try {
        again = survey::read_document(written);
    } catch (const survey::DocumentError&) {
        REQUIRE(false); // what was written must read back
    }
    // Written again, it is the same text (text that was not UTF-8 became U+FFFD the
    // first time).
    REQUIRE(survey::write_document(again) == written);

    const survey::Analysis analysis = survey::analyse(read);
    for (const survey::ReadingFigures& figures : analysis.readings) {
        REQUIRE(!figures.flow_L_hr || std::isfinite(*figures.flow_L_hr));
        REQUIRE(!figures.percent_of_mean || std::isfinite(*figures.percent_of_mean));
    }
    for (const auto* figure : {&analysis.summary.mean_L_hr, &analysis.summary.sd_L_hr,
                               &analysis.summary.cv, &analysis.summary.us, &analysis.summary.cu,
                               &analysis.summary.du_lq, &analysis.summary.mean_percent_of_rated}) {
        REQUIRE(!figure->has_value() || std::isfinite(**figure));
    }
    return 0;
}
