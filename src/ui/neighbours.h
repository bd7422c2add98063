// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace ui {

// How far a control may reach to its right: the left edge of the nearest other shown control
// beside it, among its parent's own, that overlaps the rows from top up to (not including)
// bottom; limit where there is none.
[[nodiscard]] int rightLimit(const QWidget &control, int top, int bottom, int limit);

} // namespace ui
