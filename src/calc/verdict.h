// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

// The teacher's verdict on a pupil: the sentence around the surname, for every edition.

#include <cstddef>
#include <string_view>

namespace calc {

// A surname too long for the verdict's area is shown as its start "…" end (calc::middleShortened)
// keeping as many of its characters as fit; no more than this many are tried, so a surname of a
// million characters costs no more than one of a thousand.
inline constexpr std::size_t longestShortenedSurname = 1000;

// The teacher's answer to "Учитель, Вы бы поставили этому ученику 12 балов?".
enum class Answer { yes, no };

// What stands before and after the surname, which is set between them exactly as typed.
struct VerdictFrame {
    std::string_view prefix;
    std::string_view suffix;
};

[[nodiscard]] constexpr VerdictFrame verdictFrame(Answer answer) noexcept
{
    return answer == Answer::yes ? VerdictFrame { "Отлично! ", " очень обрадуется! =)" }
                                 : VerdictFrame { "Жаль, ", " очень растроится! =(" };
}

} // namespace calc
