// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "lesson/errortext.h"

namespace lesson {

std::string errorBoxText(std::string_view message)
{
    std::string text(message);
    // A UTF-8 character beyond ASCII ends in a byte above "." too, as its UTF-16 unit is.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

ErrorBoxParts errorBoxParts(std::string_view message)
{
    ErrorBoxParts parts;
    parts.whole = errorBoxText(message);
    const std::string_view whole = parts.whole;
    const std::size_t open = whole.find('\'');
    const std::size_t close = whole.rfind('\'');
    if (open == std::string_view::npos || close <= open) {
        // Nothing typed in it: the program's own words.
        parts.shortened = utf16Length(whole) > 2 * longestTypedShownWhole;
        parts.before =
            parts.shortened ? middleShortened(whole, 2 * keptOfLongerTyped) : std::string(whole);
        return parts;
    }
    parts.before = whole.substr(0, open + 1);
    parts.after = whole.substr(close);
    const std::string_view typed = whole.substr(open + 1, close - open - 1);
    parts.shortened = utf16Length(typed) > longestTypedShownWhole;
    if (parts.shortened) {
        parts.cut = middleCut(typed, keptOfLongerTyped);
        parts.typed = middleShortened(typed, keptOfLongerTyped);
    } else {
        parts.typed = typed;
    }
    return parts;
}

} // namespace lesson
