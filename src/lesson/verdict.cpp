// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "lesson/verdict.h"

#include <algorithm>

namespace lesson {

int verdictLines(double roomHeight, double lineHeight) noexcept
{
    return lineHeight > 0 ? std::max(1, static_cast<int>(roomHeight / lineHeight)) : 1;
}

ShownVerdict fitVerdict(Answer answer, std::string_view surname, double roomHeight,
                        double lineHeight, const LinesTaken &linesTaken)
{
    const int lines = verdictLines(roomHeight, lineHeight);
    ShownVerdict shown { verdictFrame(answer), false, {} };
    // A UTF-16 unit takes three bytes at most: a longer text is past the cap without counting.
    const std::size_t units = surname.size() > 3 * longestShortenedSurname
        ? longestShortenedSurname + 1
        : utf16Length(surname);
    shown.shortened = units > longestShortenedSurname || linesTaken(shown) > lines;
    if (!shown.shortened)
        return shown;
    // The longest start and end that still fit.
    std::size_t low = 0;
    std::size_t high = std::min(units, longestShortenedSurname);
    while (low < high) {
        const std::size_t count = (low + high + 1) / 2;
        shown.cut = middleCut(surname, count);
        if (linesTaken(shown) <= lines)
            low = count;
        else
            high = count - 1;
    }
    shown.cut = middleCut(surname, low);
    return shown;
}

} // namespace lesson
