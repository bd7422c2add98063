// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

// The error box's message as both editions show it.

#include "lesson/text.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace lesson {

// Typed texts up to this many UTF-16 code units are shown whole; longer ones keep this many of
// their start and end together. Enough to recognise a text, and a line a person can read.
inline constexpr std::size_t longestTypedShownWhole = 64;
inline constexpr std::size_t keptOfLongerTyped = 48;

// The message of an error that carries none the program can show, in the window's language.
inline constexpr std::string_view unknownErrorMessage = "Неизвестная ошибка";

// The message with its closing full stop, after a last character that sorts after "." (letters
// and digits do).
[[nodiscard]] std::string errorBoxText(std::string_view message);

// The box's text in its parts: the program's words, the typed text the message quotes between
// its first and last apostrophes, and the words after it. A long typed text is shown as its
// start "…" end (cut says where, so an edition can cut the field's own text at the same place);
// a message that quotes nothing is shortened the same way, as a whole, if ever too long. whole
// is the whole text for the box's details, which it shows when shortened.
struct ErrorBoxParts {
    std::string before;
    std::string typed;
    std::string after;
    std::string whole;
    bool shortened = false;
    MiddleCut cut; // of the typed text, where shortened and the message quotes one
};

[[nodiscard]] ErrorBoxParts errorBoxParts(std::string_view message);

} // namespace lesson
