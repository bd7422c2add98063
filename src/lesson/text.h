// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

// Lengths and cuts of UTF-8 texts, counted as the window's fields count them in both editions:
// in UTF-16 code units, so a character of four UTF-8 bytes counts two. A byte that starts no
// character counts one, as the one replacement character a decoder makes of it.

#include "calc/utf8.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace lesson {

// What stands for the characters a shortened text leaves out.
inline constexpr std::string_view ellipsis = "…";

[[nodiscard]] std::size_t utf16Length(std::string_view text) noexcept;

// Where a text is cut to its start and end around "…": head and tail, in UTF-16 code units and
// in bytes. A character is never split: one that would straddle the cut is left out.
struct MiddleCut {
    std::size_t headUnits = 0;
    std::size_t tailUnits = 0;
    std::size_t headBytes = 0;
    std::size_t tailBytes = 0;
};

// The cut that keeps count units in all: the first (count + 1) / 2 and the last count / 2.
[[nodiscard]] MiddleCut middleCut(std::string_view text, std::size_t count) noexcept;

// The text's first and last characters, count UTF-16 code units of them in all, with the
// ellipsis between them.
[[nodiscard]] std::string middleShortened(std::string_view text, std::size_t count);

} // namespace lesson
