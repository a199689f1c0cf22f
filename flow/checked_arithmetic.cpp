// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flow/checked_arithmetic.h"

namespace flow {

void throw_out_of_range(double result) {
    throw FlowError(std::isnan(result) ? Failure::floating_point : Failure::overflow);
}

} // namespace flow
