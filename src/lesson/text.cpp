// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "lesson/text.h"

namespace lesson {

std::size_t utf16Length(std::string_view text) noexcept
{
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const calc::Utf8Character c = calc::characterAt(text, at);
        at += c.bytes;
        units += c.units;
    }
    return units;
}

MiddleCut middleCut(std::string_view text, std::size_t count) noexcept
{
    MiddleCut cut;
    const std::size_t head = (count + 1) / 2;
    while (cut.headBytes < text.size()) {
        const calc::Utf8Character c = calc::characterAt(text, cut.headBytes);
        if (cut.headUnits + c.units > head)
            break;
        cut.headBytes += c.bytes;
        cut.headUnits += c.units;
    }
    // From the end: each character found by the start that the one after it needs.
    const std::size_t tail = count / 2;
    std::size_t end = text.size();
    while (end > 0) {
        std::size_t start = end - 1;
        while (start > 0 && end - start < 4 && calc::isContinuation(text[start]))
            --start;
        calc::Utf8Character c = calc::characterAt(text, start);
        if (start + c.bytes != end) {
            // Not one whole character: its last byte stands alone.
            start = end - 1;
            c = {};
        }
        if (cut.tailUnits + c.units > tail)
            break;
        cut.tailUnits += c.units;
        cut.tailBytes += c.bytes;
        end = start;
    }
    return cut;
}

std::string middleShortened(std::string_view text, std::size_t count)
{
    const MiddleCut cut = middleCut(text, count);
    std::string shown;
    shown.reserve(cut.headBytes + ellipsis.size() + cut.tailBytes);
    shown += text.substr(0, cut.headBytes);
    shown += ellipsis;
    shown += text.substr(text.size() - cut.tailBytes);
    return shown;
}

} // namespace lesson
