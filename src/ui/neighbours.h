// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lesson/area.h"

#include <vector>

class QWidget;

namespace ui {

// The places of the other shown controls beside control, among its parent's own.
[[nodiscard]] std::vector<lesson::Place> neighbours(const QWidget &control);

// How far a control may reach to its right (lesson::rightLimit among its neighbours).
[[nodiscard]] int rightLimit(const QWidget &control, int top, int bottom, int limit);

} // namespace ui
