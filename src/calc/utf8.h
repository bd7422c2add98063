// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

// UTF-8 characters one at a time, for the decimal separator the core is given and for the
// lengths and cuts of the window's texts.

#include <cstddef>
#include <string_view>

namespace calc {

// A byte that continues a character begun before it.
[[nodiscard]] constexpr bool isContinuation(char byte) noexcept
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The character that starts at text[at]: its bytes, the UTF-16 units it takes, and whether it
// is a whole UTF-8 character. A byte that starts none (a continuation byte, a lead byte without
// the bytes it announces, or no lead byte at all) is one of its own, one unit, not whole.
struct Utf8Character {
    std::size_t bytes = 1;
    std::size_t units = 1;
    bool whole = false;
};

[[nodiscard]] Utf8Character characterAt(std::string_view text, std::size_t at) noexcept;

} // namespace calc
