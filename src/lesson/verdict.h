// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

// The teacher's verdict on a pupil: the sentence around the surname, for every edition.

#include "lesson/text.h"

#include <cstddef>
#include <functional>
#include <string_view>

namespace lesson {

// A surname too long for the verdict's area is shown as its start "…" end (lesson::middleShortened)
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

// The verdict as an edition shows it: the frame, and the surname whole or, where shortened, its
// start "…" end as cut says (in UTF-16 units, so each edition cuts its own text there).
struct ShownVerdict {
    VerdictFrame frame;
    bool shortened = false;
    MiddleCut cut;
};

// How many lines the sentence takes when an edition lays it out shown so: the edition's own
// measure, in its own faces.
using LinesTaken = std::function<int(const ShownVerdict &shown)>;

// The lines the verdict may take in an area of roomHeight: as many whole lines of lineHeight as
// it holds, one at least.
[[nodiscard]] int verdictLines(double roomHeight, double lineHeight) noexcept;

// Fits the verdict into an area of roomHeight: the whole surname where the sentence then takes
// no more than verdictLines, else the longest start "…" end of it that does.
[[nodiscard]] ShownVerdict fitVerdict(Answer answer, std::string_view surname, double roomHeight,
                                      double lineHeight, const LinesTaken &linesTaken);

} // namespace lesson
