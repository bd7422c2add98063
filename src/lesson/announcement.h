// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

// What a screen reader is told of changes away from the keyboard focus, for every edition.

#include "calc/calc.h"

#include <array>
#include <string>
#include <string_view>

namespace lesson {

// The three results, each after the caption of its field (captions in the order of
// resultFields): "Объём: 314." and so on, in the fields' order.
[[nodiscard]] inline std::string
resultsAnnouncement(const std::array<std::string_view, calc::resultFields.size()> &captions,
                    const calc::ResultTexts &results)
{
    const auto texts = results.inFieldOrder();
    std::string said;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        if (!said.empty())
            said += ' ';
        said.append(captions[k]).append(": ").append(texts[k]).append(".");
    }
    return said;
}

// Said after «Очистку»: the nine fields are empty; the verdict stays on screen.
inline constexpr std::string_view fieldsClearedAnnouncement = "Все поля очищены.";

} // namespace lesson
