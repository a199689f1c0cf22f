// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Small helpers shared by the calculation's tests.

#include "flow/failure.h"

#include <gtest/gtest.h>
#include <string>

// Names each row of a table-driven test after the row's `name` field, so that CTest and
// a failure report say "halfway_rounds_up" rather than the row's bytes.
struct RowName {
    template <typename Row> std::string operator()(const testing::TestParamInfo<Row>& info) const {
        return info.param.name;
    }
};

// Runs fn and gives the kind of FlowError it threw; fails the test when it threw none.
template <typename Fn> flow::Failure failure_of(Fn&& fn) {
    try {
        fn();
    } catch (const flow::FlowError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "expected a FlowError";
    return flow::Failure::conversion;
}
