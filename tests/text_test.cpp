// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The catalogue's functions with no catalogue in use (the C locale here, no gettext on
// Windows): every text as written, and the figures filled in. The Spanish texts are
// checked end to end, in rivulox_calc_survey and translation_tests.

#include "text/translate.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(Fill, PutsEachValueInItsPlace) {
    struct Row {
        const char* pattern;
        std::string expected;
    };
    const Row rows[] = {
        {"%1 of %2 readings", "6 of 12 readings"},
        {"%2 de %1 lecturas", "12 de 6 lecturas"}, // a translation may reorder them
        {"%1 and %1", "6 and 6"},
        {"%3 has no value", "%3 has no value"},
        {"85 % of the mean", "85 % of the mean"},
        {"ends in %", "ends in %"},
        {"%0 and %%1", "%0 and %6"},
        {"", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(text::fill(row.pattern, {"6", "12"}), row.expected) << row.pattern;
    }
    // A value that itself holds "%2" is not filled again.
    EXPECT_EQ(text::fill("%1 and %2", {"%2", "b"}), "%2 and b");
}

TEST(Untranslated, TextsStayAsWritten) {
    EXPECT_TRUE(text::messages_untranslated());
    EXPECT_STREQ(text::tr("Mean flow"), "Mean flow");
    EXPECT_STREQ(text::trc("rating", "good"), "good");
    for (const std::size_t n : {0U, 2U, 7U}) {
        EXPECT_STREQ(text::trn("%1 emitter", "%1 emitters", n), "%1 emitters") << n;
    }
    EXPECT_STREQ(text::trn("%1 emitter", "%1 emitters", 1), "%1 emitter");
}

} // namespace
