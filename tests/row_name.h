#pragma once

// Names each row of a table-driven test after the row's `name` field, so that CTest and
// a failure report say "halfway_rounds_up" rather than the row's bytes.

#include <gtest/gtest.h>
#include <string>

struct RowName {
    template <typename Row> std::string operator()(const testing::TestParamInfo<Row>& info) const {
        return info.param.name;
    }
};
