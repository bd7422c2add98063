// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

// Reads a text that formatResult may write, and refuses every other shape.

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace fuzz {

// digits × 10^exponent; digits has no leading or trailing zeros, and is empty for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    friend bool operator==(const Decimal &, const Decimal &) = default;
};

// Fixed notation covers the values d.ddd × 10^e with e in this range, "E" all the others.
constexpr int fixedLowest = -4;
constexpr int fixedHighest = 14;
constexpr std::size_t mostDigits = 15;

inline std::string_view leadingDigits(std::string_view text)
{
    std::size_t end = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    return text.substr(0, end);
}

// Accepts: "-"? whole (separator fraction)? ("E" "-"? power)?, where no digit is idle (no
// leading zeros, no zero ending the fraction, no "-0"; zero is "0"), at most 15 significant
// digits, and "E" exactly for values outside the fixed range, with one digit before it.
inline std::optional<Decimal> parseResult(std::string_view text, std::string_view separator)
{
    Decimal result;
    std::string_view rest = text;
    if (rest.starts_with('-')) {
        result.negative = true;
        rest.remove_prefix(1);
    }
    const std::string_view whole = leadingDigits(rest);
    rest.remove_prefix(whole.size());
    if (whole.empty() || (whole.size() > 1 && whole[0] == '0'))
        return std::nullopt;

    std::string_view fraction;
    if (rest.starts_with(separator)) {
        rest.remove_prefix(separator.size());
        fraction = leadingDigits(rest);
        rest.remove_prefix(fraction.size());
        if (fraction.empty() || fraction.back() == '0')
            return std::nullopt;
    }

    const bool scientific = rest.starts_with('E');
    int power = 0;
    if (scientific) {
        rest.remove_prefix(1);
        const bool negativePower = rest.starts_with('-');
        if (negativePower)
            rest.remove_prefix(1);
        const std::string_view powerDigits = leadingDigits(rest);
        rest.remove_prefix(powerDigits.size());
        if (powerDigits.empty() || powerDigits[0] == '0' || powerDigits.size() > 4)
            return std::nullopt;
        std::from_chars(powerDigits.data(), powerDigits.data() + powerDigits.size(), power);
        if (negativePower)
            power = -power;
        if (whole.size() != 1 || whole[0] == '0')
            return std::nullopt;
    }
    if (!rest.empty())
        return std::nullopt;

    std::string digits(whole);
    digits += fraction;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return text == "0" ? std::optional<Decimal>(Decimal {}) : std::nullopt;
    digits.erase(0, first);
    result.exponent = power - static_cast<int>(fraction.size());
    while (digits.back() == '0') {
        digits.pop_back();
        ++result.exponent;
    }
    if (digits.size() > mostDigits)
        return std::nullopt;
    const int leading = result.exponent + static_cast<int>(digits.size()) - 1;
    if (scientific == (leading >= fixedLowest && leading <= fixedHighest))
        return std::nullopt;
    result.digits = std::move(digits);
    return result;
}

} // namespace fuzz
