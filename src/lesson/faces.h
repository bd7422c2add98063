// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

// The faces the window was designed in, and the free faces that stand in for them where they are
// not installed: Carlito has Calibri's metrics, and Liberation Sans is the nearest in width to
// the old 8-point MS Sans Serif, so the captions keep their designed widths. The desktop names
// the stand-in where the designed face is missing; the web edition ships the stand-ins under
// the designed names. web/tools/webfonts.py reads this table as it stands: one row a line.

#include <array>
#include <string_view>

namespace lesson {

struct StandIn {
    std::string_view designed;
    std::string_view standIn;
};

inline constexpr std::array<StandIn, 2> standIns { {
    { "Calibri", "Carlito" },
    { "MS Sans Serif", "Liberation Sans" },
} };

} // namespace lesson
