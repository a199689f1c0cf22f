// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flow/failure.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using flow::Failure;

// The example number takes the separator given ("12,5" under ","). Every kind names 20 seconds,
// and no kind may hold a tab, since batch answers separate fields with tabs.
TEST(FailureMessage, SaysWhatToTypeWithTheLocaleSeparator) {
    EXPECT_NE(flow::failure_message(Failure::conversion, ",").find("12,5"), std::string::npos);
    for (const Failure kind : {Failure::conversion, Failure::overflow, Failure::floating_point}) {
        const std::string message = flow::failure_message(kind, ".");
        EXPECT_NE(message.find("for example 20"), std::string::npos) << message;
        EXPECT_EQ(message.find('\t'), std::string::npos) << message;
    }
    EXPECT_EQ(flow::failure_name(Failure::floating_point), "floating-point");
}

} // namespace
