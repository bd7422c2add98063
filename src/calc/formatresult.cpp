// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "calc/calc.h"

#include "calc/digits.h"
#include "calc/utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace calc {
namespace {

// One whole UTF-8 character.
bool isOneCharacter(std::string_view text)
{
    if (text.empty())
        return false;
    const Utf8Character c = characterAt(text, 0);
    return c.whole && c.bytes == text.size();
}

constexpr int scientificAbove = 15;
constexpr int scientificBelow = -3;

constexpr std::uint64_t above15 = 1000000000000000u;

constexpr std::array<char, 200> digitPairs = [] {
    std::array<char, 200> pairs {};
    for (std::size_t n = 0; n < 100; ++n) {
        pairs[2 * n] = static_cast<char>('0' + n / 10);
        pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
    }
    return pairs;
}();

// Writes n (below 10^4) as exactly four digits.
void writeFourDigits(std::uint32_t n, char *out)
{
    std::copy_n(digitPairs.data() + 2 * (n / 100), 2, out);
    std::copy_n(digitPairs.data() + 2 * (n % 100), 2, out + 2);
}

// Writes n (10^14 <= n < 10^15) as its fifteen digits. The parts are independent, so the
// processor works on them side by side instead of one long chain of divisions.
void writeFifteenDigits(std::uint64_t n, char *out)
{
    const auto high = static_cast<std::uint32_t>(n / 100000000); // seven digits
    const auto low = static_cast<std::uint32_t>(n % 100000000); // eight digits
    const std::uint32_t first = high / 10000; // three digits
    out[0] = static_cast<char>('0' + first / 100);
    std::copy_n(digitPairs.data() + 2 * (first % 100), 2, out + 1);
    writeFourDigits(high % 10000, out + 3);
    writeFourDigits(low / 10000, out + 7);
    writeFourDigits(low % 10000, out + 11);
}

} // namespace

ResultText formatResult(double value, std::string_view decimalSeparator)
{
    if (!isOneCharacter(decimalSeparator))
        decimalSeparator = ".";
    ResultText result;
    char *o = result.m_bytes.data();
    const auto finish = [&result, &o] {
        result.m_size = static_cast<std::size_t>(o - result.m_bytes.data());
        return result;
    };
    const auto put = [&o](std::string_view text) { o = std::copy(text.begin(), text.end(), o); };

    if (value == 0.0) {
        put("0"); // negative zero too
        return finish();
    }
    if (std::isnan(value) || std::isinf(value)) {
        put(std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF");
        return finish();
    }

    // First to 18 significant digits, correctly rounded.
    const double magnitude = std::fabs(value);
    const digits::Rough rough = digits::rough(magnitude);

    // Then to 15, half up on the sixteenth digit; a carry out of the first digit lengthens it.
    std::uint64_t digits = rough.digits / 1000;
    int exponent = rough.exponent;
    if (rough.digits % 1000 >= 500 && ++digits == above15) {
        digits /= 10;
        ++exponent;
    }
    std::array<char, 15> mantissaText;
    writeFifteenDigits(digits, mantissaText.data());
    std::size_t count = mantissaText.size();
    while (mantissaText[count - 1] == '0')
        --count; // the first digit is never 0
    const std::string_view mantissa(mantissaText.data(), count);

    if (value < 0)
        put("-");
    if (exponent > scientificAbove || exponent < scientificBelow) {
        put(mantissa.substr(0, 1));
        if (mantissa.size() > 1) {
            put(decimalSeparator);
            put(mantissa.substr(1));
        }
        put("E");
        o = std::to_chars(o, result.m_bytes.data() + result.m_bytes.size(), exponent - 1).ptr;
    } else if (exponent <= 0) {
        put("0");
        put(decimalSeparator);
        o = std::fill_n(o, -exponent, '0');
        put(mantissa);
    } else {
        const auto whole = static_cast<std::size_t>(exponent);
        if (mantissa.size() <= whole) {
            put(mantissa);
            o = std::fill_n(o, whole - mantissa.size(), '0');
        } else {
            put(mantissa.substr(0, whole));
            put(decimalSeparator);
            put(mantissa.substr(whole));
        }
    }
    return finish();
}

} // namespace calc
