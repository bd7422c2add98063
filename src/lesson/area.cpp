// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "lesson/area.h"

#include <algorithm>

namespace lesson {

int rightLimit(int left, int top, int bottom, std::span<const Place> others, int limit) noexcept
{
    for (const Place &other : others) {
        if (other.left > left && other.top < bottom && other.bottom() > top)
            limit = std::min(limit, other.left);
    }
    return limit;
}

Place freeArea(const Place &place, std::span<const Place> others, int unbounded) noexcept
{
    int bottom = unbounded;
    for (const Place &other : others) {
        if (other.left <= place.left && other.right() > place.left && other.top > place.top)
            bottom = std::min(bottom, other.top);
    }
    const int right = rightLimit(place.left, place.top, bottom, others, unbounded);
    return { place.left, place.top, right - place.left, bottom - place.top };
}

} // namespace lesson
