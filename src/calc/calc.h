// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

// The lesson's calculation core: whole-number input, result text, and the four solids.
// Plain C++ on UTF-8 texts; it knows nothing of the window it serves.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace calc {

// The fields a calculation reads, in the order FieldTexts holds them, and their names in the
// window's description; then the fields its three results go to.
enum class Input : std::size_t { name, a, b, h, lr };
inline constexpr std::array<std::string_view, 5> inputFields { "Edit2", "Edit3", "Edit4", "Edit5",
                                                               "Edit9" };
inline constexpr std::array<std::string_view, 3> resultFields { "Edit6", "Edit7", "Edit8" };
// The fields «Очистку» empties, in the order it empties them: every edit field.
inline constexpr std::array<std::string_view, 9> clearedFields { "Edit1", "Edit2", "Edit3",
                                                                 "Edit4", "Edit5", "Edit6",
                                                                 "Edit7", "Edit8", "Edit9" };

// A dimension text that is not a whole number. message() is the text shown to the user, whole
// even where the typed text holds a NUL character (what() stops there). input() is the field
// that held it, where a calculation read it from one.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(std::string message, std::optional<Input> input = std::nullopt)
        : std::runtime_error(message), m_message(std::move(message)), m_input(input)
    {
    }
    [[nodiscard]] const std::string &message() const noexcept { return m_message; }
    [[nodiscard]] std::optional<Input> input() const noexcept { return m_input; }

private:
    std::string m_message;
    std::optional<Input> m_input;
};

// Reads a signed 32-bit whole number: blanks in front, then an optional sign and decimal
// digits, or a hexadecimal form ("$", "x", "X", "0x", "0X" and up to 32 bits of digits).
// Throws EConvertError naming the whole text for anything else.
[[nodiscard]] std::int32_t strToInt(std::string_view text);

// A result's text, held in place: the longest, such as "-4.18666666666667E-308", fits with a
// separator of four bytes, so making one never touches the heap.
class ResultText {
public:
    static constexpr std::size_t capacity = 32;

    [[nodiscard]] std::string_view view() const noexcept { return { m_bytes.data(), m_size }; }
    [[nodiscard]] std::string str() const { return std::string(view()); }
    friend bool operator==(const ResultText &text, std::string_view other) noexcept
    {
        return text.view() == other;
    }

private:
    friend ResultText formatResult(double value, std::string_view decimalSeparator);
    std::array<char, capacity> m_bytes {};
    std::size_t m_size = 0;
};

// Writes a result with 15 significant digits, fixed or scientific notation as the value needs.
// decimalSeparator is the user's setting as UTF-8 text, used where it is exactly one character
// and taken as "." otherwise (empty, longer, or not UTF-8); it is not taken from any global locale.
[[nodiscard]] ResultText formatResult(double value, std::string_view decimalSeparator);

// The texts of the fields that a calculation reads, in the order of Input.
struct FieldTexts {
    std::string_view name; // Edit2
    std::string_view a; // Edit3
    std::string_view b; // Edit4
    std::string_view h; // Edit5
    std::string_view lr; // Edit9: apothem l, or radius r
};

// The texts in the order of inputFields, as FieldTexts.
template<typename Text>
[[nodiscard]] constexpr FieldTexts fieldTexts(const std::array<Text, inputFields.size()> &texts)
{
    return { texts[0], texts[1], texts[2], texts[3], texts[4] };
}

// The texts to write into Edit6, Edit7 and Edit8.
struct ResultTexts {
    std::string lateralArea;
    std::string volume;
    std::string totalArea;

    // The texts in the order of resultFields.
    [[nodiscard]] std::array<std::string_view, resultFields.size()> inFieldOrder() const noexcept
    {
        return { lateralArea, volume, totalArea };
    }

    friend bool operator==(const ResultTexts &, const ResultTexts &) = default;
};

// The whole calculation command: finds the solid named exactly by fields.name, converts only
// that solid's dimensions in its own order (the first bad one throws EConvertError naming its
// field), and returns all three texts at once. Returns nothing when no solid has that name.
[[nodiscard]] std::optional<ResultTexts> calculate(const FieldTexts &fields,
                                                   std::string_view decimalSeparator);

} // namespace calc
