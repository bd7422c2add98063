// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QString>

#include <vector>

namespace ui::access {

// A stretch of a text, from its first character to the one after its last.
struct TextSpan {
    int start = 0;
    int end = 0;
    friend bool operator==(TextSpan, TextSpan) = default;
};

// The characters, words, sentences or lines of one text, as a screen reader moves by them: the
// places where they begin are found once, and every question is then a look-up.
// Offsets run from 0 to the text's length. A unit runs from its start to the next unit's start,
// as AT-SPI has it: a word takes the blanks and marks after it, a leading run of them is a unit
// of its own. At the text's end there is no character, but the word, sentence or line that ends
// there. Nothing before the first unit or after the last: an empty span at that edge.
class TextUnits {
public:
    TextUnits(const QString &text, QAccessible::TextBoundaryType type);

    [[nodiscard]] TextSpan at(int offset) const;
    [[nodiscard]] TextSpan before(int offset) const;
    [[nodiscard]] TextSpan after(int offset) const;

private:
    [[nodiscard]] int length() const { return m_starts.back(); }

    // Ascending, from 0 to the text's length.
    std::vector<int> m_starts;
    bool m_characters;
};

} // namespace ui::access
