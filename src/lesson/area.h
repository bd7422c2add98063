// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

// The room a control has among the others around it, for the texts that grow with what the user
// types (the verdict) and the captions fitted to other faces. Places are in the parent's pixels.

#include <span>

namespace lesson {

struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] constexpr int right() const noexcept { return left + width; } // just past it
    [[nodiscard]] constexpr int bottom() const noexcept { return top + height; }
};

// How far a control at left may reach to its right: the left edge of the nearest other control
// beside it that overlaps the rows from top up to (not including) bottom; limit where there is
// none.
[[nodiscard]] int rightLimit(int left, int top, int bottom, std::span<const Place> others,
                             int limit) noexcept;

// The room of a control at place: down to the nearest other control below, in the control's own
// column, and right up to the nearest control beside that band; unbounded where there is none.
[[nodiscard]] Place freeArea(const Place &place, std::span<const Place> others,
                             int unbounded) noexcept;

} // namespace lesson
