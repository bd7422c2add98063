// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

// What a screen reader is told of changes away from the keyboard focus, for every edition.

#include <array>
#include <string>
#include <string_view>

namespace calc {

// A result field's caption and its text.
struct CaptionedResult {
    std::string_view caption;
    std::string_view text;
};

// The three results, each after its caption: "Объём: 314." and so on, in the fields' order.
[[nodiscard]] inline std::string resultsAnnouncement(const std::array<CaptionedResult, 3> &results)
{
    std::string said;
    for (const CaptionedResult &result : results) {
        if (!said.empty())
            said += ' ';
        said.append(result.caption).append(": ").append(result.text).append(".");
    }
    return said;
}

// Said after «Очистку»: the nine fields are empty; the verdict stays on screen.
inline constexpr std::string_view fieldsClearedAnnouncement = "Все поля очищены.";

} // namespace calc
