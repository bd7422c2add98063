// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

// The formulas' arithmetic: the x87 extended format (a 64-bit significand), worked out in
// integers, so that every processor shows the same digits. Native long double is that format
// only on x86; on arm64 and in WebAssembly it is IEEE binary128 and would show other last digits.
//
// Every operation rounds once to nearest, ties to even, as the x87 unit does at its default
// settings; results reach double precision through one more such rounding. Apart from zero the
// formulas stay between 2^-2 (a pyramid of ones) and 2^98 (the largest sphere), far inside both
// formats' ranges, so overflow, subnormals and infinities never arise: the type does not model
// them, and refuses with std::range_error any value outside [2^-1000, 2^1000) instead of
// silently giving another result. A division by zero is refused with std::domain_error.

#include "calc/wide.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace calc {
namespace detail {

// m rounded to `keep` significant bits, ties to even: significand * 2^shift. `below` says that a
// nonzero remainder lies under m's last bit (it breaks a tie upwards). m is not zero.
struct Rounded {
    std::uint64_t significand;
    int shift;
};

constexpr Rounded roundTo(UnsignedWide m, int keep, bool below = false)
{
    const int shift = m.bitWidth() - keep;
    if (shift <= 0)
        return { m.low() << -shift, shift };
    auto significand = (m >> shift).low();
    // The bits shifted out, moved to the top, against a half unit of the last one kept.
    const UnsignedWide rest = m << (128 - shift);
    constexpr UnsignedWide half = UnsignedWide::fromWords(std::uint64_t { 1 } << 63, 0);
    if (rest > half || (rest == half && (below || (significand & 1) != 0))) {
        ++significand;
        if (keep == 64 ? significand == 0 : significand >> keep != 0) // a carry out of the top
            return { std::uint64_t { 1 } << (keep - 1), shift + 1 };
    }
    return { significand, shift };
}

// The double (-1)^negative * significand * 2^exponent, significand of exactly 53 bits, exponent
// inside the normal range.
inline double makeDouble(bool negative, std::uint64_t significand, int exponent)
{
    const std::uint64_t bits = (std::uint64_t { negative } << 63)
        | (static_cast<std::uint64_t>(exponent + 52 + 1023) << 52)
        | (significand & ((std::uint64_t { 1 } << 52) - 1));
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace detail

// A value of the x87 extended format: (-1)^negative * significand * 2^exponent, the significand's
// top bit set (2^63 <= significand < 2^64), or zero of either sign.
class Extended {
public:
    // Exponents of the significand's last bit that keep the value inside [2^-1000, 2^1000).
    static constexpr int lowestExponent = -1000 - 63;
    static constexpr int highestExponent = 1000 - 64;

    constexpr Extended() = default; // +0

    // A whole number: exact where it fits in 64 bits, rounded once where it does not.
    [[nodiscard]] static constexpr Extended fromWhole(Wide n)
    {
        if (n == 0)
            return {};
        const detail::Rounded r = detail::roundTo(n.magnitude(), 64);
        return checked(n.isNegative(), r.significand, r.shift);
    }

    // The value from its parts, as described above the class; refuses any other form.
    [[nodiscard]] static constexpr Extended fromParts(bool negative, std::uint64_t significand,
                                                      int exponent)
    {
        if (significand >> 63 == 0)
            throw std::range_error("an extended significand needs its top bit set");
        return checked(negative, significand, exponent);
    }

    [[nodiscard]] constexpr bool isNegative() const { return m_negative; }
    [[nodiscard]] constexpr bool isZero() const { return m_significand == 0; }
    [[nodiscard]] constexpr std::uint64_t significand() const { return m_significand; }
    [[nodiscard]] constexpr int exponent() const { return m_exponent; }

    [[nodiscard]] friend constexpr Extended operator*(Extended x, Extended y)
    {
        const bool negative = x.m_negative != y.m_negative;
        if (x.isZero() || y.isZero())
            return zero(negative);
        const detail::Rounded r =
            detail::roundTo(UnsignedWide::product(x.m_significand, y.m_significand), 64);
        return checked(negative, r.significand, x.m_exponent + y.m_exponent + r.shift);
    }

    // Division by a whole number, as the x87 unit divides by one converted to extended.
    [[nodiscard]] friend constexpr Extended operator/(Extended x, std::uint32_t divisor)
    {
        if (divisor == 0)
            throw std::domain_error("division of an extended value by zero");
        if (x.isZero())
            return x;
        // significand * 2^64 / divisor in three steps of 64 by 32 bits; the quotient has at least
        // 96 bits, and the remainder says whether anything lies below its last one.
        const std::uint64_t high = x.m_significand / divisor;
        std::uint64_t rest = x.m_significand % divisor;
        const std::uint64_t middle = (rest << 32) / divisor;
        rest = (rest << 32) % divisor;
        const std::uint64_t low = (rest << 32) / divisor;
        rest = (rest << 32) % divisor;
        const UnsignedWide quotient = UnsignedWide::fromWords(high, (middle << 32) | low);
        const detail::Rounded r = detail::roundTo(quotient, 64, rest != 0);
        return checked(x.m_negative, r.significand, x.m_exponent - 64 + r.shift);
    }

    // Rounded once to double, ties to even; zero keeps its sign.
    [[nodiscard]] double toDouble() const
    {
        if (isZero())
            return m_negative ? -0.0 : 0.0;
        const detail::Rounded r = detail::roundTo(m_significand, 53);
        return detail::makeDouble(m_negative, r.significand, m_exponent + r.shift);
    }

private:
    static constexpr Extended zero(bool negative)
    {
        Extended z;
        z.m_negative = negative;
        return z;
    }
    static constexpr Extended checked(bool negative, std::uint64_t significand, int exponent)
    {
        if (exponent < lowestExponent || exponent > highestExponent)
            throw std::range_error("a value outside the extended range that the core handles");
        Extended x;
        x.m_negative = negative;
        x.m_significand = significand;
        x.m_exponent = exponent;
        return x;
    }

    bool m_negative = false;
    std::uint64_t m_significand = 0;
    int m_exponent = 0;
};

// A whole number rounded once to double, ties to even.
[[nodiscard]] inline double toDouble(Wide exact)
{
    if (exact == 0)
        return 0.0;
    const detail::Rounded r = detail::roundTo(exact.magnitude(), 53);
    return detail::makeDouble(exact.isNegative(), r.significand, r.shift);
}

// The extended values nearest to 3.14, 6.28 and 12.56: whole hundredths, divided once.
inline constexpr Extended pi = Extended::fromWhole(314) / 100;
inline constexpr Extended twoPi = Extended::fromWhole(628) / 100;
inline constexpr Extended fourPi = Extended::fromWhole(1256) / 100;

} // namespace calc
