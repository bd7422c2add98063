// SPDX-FileCopyrightText: 2027 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

// Whole numbers of 128 bits in two 64-bit words, for the core's exact terms and products. Written
// out rather than taken from the compiler's __int128, which GCC lacks on 32-bit targets (i386,
// armhf), so that every processor runs this same code but for two steps: a word times a word and
// a division by a word, which take __int128's single instructions where it exists and 32-bit
// halves elsewhere (written out everywhere, they cost a whole command about 9% more instructions
// on x86-64). The tests and a fuzz target compare all of it, the halves included, with __int128.
// Only what the core needs: sums, differences, products, division by a 64-bit word, shifts and
// comparisons. Like the built-in types, results wrap modulo 2^128; the core's terms never come
// near that (the largest, a*b*h, needs 94 bits).

#include <bit>
#include <compare>
#include <cstdint>

namespace calc {

class UnsignedWide {
public:
    constexpr UnsignedWide() = default;
    // A word is a wide number: UnsignedWide n = 5 and n * 10 read as with built-in integers.
    constexpr UnsignedWide(std::uint64_t low) noexcept : m_low(low) { } // NOLINT(*-explicit-*)

    [[nodiscard]] static constexpr UnsignedWide fromWords(std::uint64_t high,
                                                          std::uint64_t low) noexcept
    {
        UnsignedWide n(low);
        n.m_high = high;
        return n;
    }

    [[nodiscard]] constexpr std::uint64_t high() const noexcept { return m_high; }
    [[nodiscard]] constexpr std::uint64_t low() const noexcept { return m_low; }

    // The number of significant bits: 0 for zero, 128 with the top bit set.
    [[nodiscard]] constexpr int bitWidth() const noexcept
    {
        return m_high != 0 ? 128 - std::countl_zero(m_high) : 64 - std::countl_zero(m_low);
    }

    // The exact product of two words.
    [[nodiscard]] static constexpr UnsignedWide product(std::uint64_t x, std::uint64_t y) noexcept;

    friend constexpr bool operator==(UnsignedWide, UnsignedWide) noexcept = default;
    friend constexpr std::strong_ordering operator<=>(UnsignedWide x, UnsignedWide y) noexcept
    {
        return x.m_high != y.m_high ? x.m_high <=> y.m_high : x.m_low <=> y.m_low;
    }

    [[nodiscard]] friend constexpr UnsignedWide operator+(UnsignedWide x, UnsignedWide y) noexcept
    {
        const std::uint64_t low = x.m_low + y.m_low;
        return fromWords(x.m_high + y.m_high + (low < x.m_low ? 1 : 0), low);
    }
    [[nodiscard]] friend constexpr UnsignedWide operator-(UnsignedWide x, UnsignedWide y) noexcept
    {
        return fromWords(x.m_high - y.m_high - (x.m_low < y.m_low ? 1 : 0), x.m_low - y.m_low);
    }
    // The product's lowest 128 bits.
    [[nodiscard]] friend constexpr UnsignedWide operator*(UnsignedWide x, UnsignedWide y) noexcept
    {
        const UnsignedWide lows = product(x.m_low, y.m_low);
        return fromWords(lows.m_high + x.m_low * y.m_high + x.m_high * y.m_low, lows.m_low);
    }

    // Shifts by 0 to 127 bits.
    [[nodiscard]] friend constexpr UnsignedWide operator<<(UnsignedWide x, int shift) noexcept
    {
        if (shift >= 64)
            return fromWords(x.m_low << (shift - 64), 0);
        // Two steps where one would shift by 64 for a shift of 0.
        return fromWords((x.m_high << shift) | ((x.m_low >> 1) >> (63 - shift)), x.m_low << shift);
    }
    [[nodiscard]] friend constexpr UnsignedWide operator>>(UnsignedWide x, int shift) noexcept
    {
        if (shift >= 64)
            return UnsignedWide(x.m_high >> (shift - 64));
        return fromWords(x.m_high >> shift, (x.m_low >> shift) | ((x.m_high << 1) << (63 - shift)));
    }

private:
    std::uint64_t m_low = 0;
    std::uint64_t m_high = 0;
};

struct WideQuotient {
    UnsignedWide quotient;
    std::uint64_t remainder;
};

namespace detail {

// The two operations that a 64-bit processor does in one instruction each, written in 32-bit
// halves; the compiler's __int128 does them where it has one, and the tests compare the two.

// x * y: four products of 32-bit halves; the middle column's sum stays below 3 * 2^32.
constexpr UnsignedWide productOfHalves(std::uint64_t x, std::uint64_t y) noexcept
{
    constexpr std::uint64_t half = 0xffffffffu;
    const std::uint64_t lowLow = (x & half) * (y & half);
    const std::uint64_t lowHigh = (x & half) * (y >> 32);
    const std::uint64_t highLow = (x >> 32) * (y & half);
    const std::uint64_t highHigh = (x >> 32) * (y >> 32);
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & half) + (highLow & half);
    return UnsignedWide::fromWords(highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
                                   (middle << 32) | (lowLow & half));
}

// (high * 2^64 + low) / divisor for high < divisor, so that the quotient fits in a word: long
// division in 32-bit digits with the divisor normalised (its top bit set), each digit of the
// quotient estimated from the top two digits of the rest by the top one of the divisor and
// corrected at most twice.
constexpr std::uint64_t divideByHalves(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                       std::uint64_t &remainder) noexcept
{
    constexpr std::uint64_t base = std::uint64_t { 1 } << 32;
    const int shift = std::countl_zero(divisor);
    divisor <<= shift;
    const std::uint64_t divisorHigh = divisor >> 32;
    const std::uint64_t divisorLow = divisor & (base - 1);
    const std::uint64_t top = shift == 0 ? high : (high << shift) | (low >> (64 - shift));
    low <<= shift;

    // One 32-bit digit of the quotient of rest * 2^32 + next by the divisor; rest < divisor.
    const auto digit = [&](std::uint64_t rest, std::uint64_t next) {
        std::uint64_t q = rest / divisorHigh;
        std::uint64_t estimate = rest - q * divisorHigh;
        while (q >= base || q * divisorLow > ((estimate << 32) | next)) {
            --q;
            estimate += divisorHigh;
            if (estimate >= base)
                break;
        }
        return q;
    };
    const std::uint64_t q1 = digit(top, low >> 32);
    const std::uint64_t rest = (top << 32) + (low >> 32) - q1 * divisor; // wraps back below 2^64
    const std::uint64_t q0 = digit(rest, low & (base - 1));
    remainder = ((rest << 32) + (low & (base - 1)) - q0 * divisor) >> shift;
    return (q1 << 32) | q0;
}

#if defined(__SIZEOF_INT128__)
__extension__ using NativeUnsigned128 = unsigned __int128;
#endif

} // namespace detail

constexpr UnsignedWide UnsignedWide::product(std::uint64_t x, std::uint64_t y) noexcept
{
#if defined(__SIZEOF_INT128__)
    const detail::NativeUnsigned128 p = detail::NativeUnsigned128 { x } * y;
    return fromWords(static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p));
#else
    return detail::productOfHalves(x, y);
#endif
}

// n / divisor and n % divisor; divisor is not zero.
[[nodiscard]] constexpr WideQuotient divide(UnsignedWide n, std::uint64_t divisor) noexcept
{
    const std::uint64_t high = n.high() / divisor;
    const std::uint64_t rest = n.high() % divisor;
#if defined(__SIZEOF_INT128__)
    const detail::NativeUnsigned128 m = (detail::NativeUnsigned128 { rest } << 64) | n.low();
    return { UnsignedWide::fromWords(high, static_cast<std::uint64_t>(m / divisor)),
             static_cast<std::uint64_t>(m % divisor) };
#else
    std::uint64_t remainder = 0;
    const std::uint64_t low = detail::divideByHalves(rest, n.low(), divisor, remainder);
    return { UnsignedWide::fromWords(high, low), remainder };
#endif
}

// Signed, in two's complement on the unsigned words: sums, differences and products are the
// unsigned ones.
class Wide {
public:
    constexpr Wide() = default;
    constexpr Wide(std::int64_t n) noexcept // NOLINT(*-explicit-*): as UnsignedWide's
        : m_bits(UnsignedWide::fromWords(n < 0 ? ~std::uint64_t { 0 } : 0,
                                         static_cast<std::uint64_t>(n)))
    {
    }
    // The number whose two's complement bits these are.
    [[nodiscard]] static constexpr Wide fromBits(UnsignedWide bits) noexcept
    {
        Wide n;
        n.m_bits = bits;
        return n;
    }

    [[nodiscard]] constexpr UnsignedWide bits() const noexcept { return m_bits; }
    [[nodiscard]] constexpr bool isNegative() const noexcept { return m_bits.high() >> 63 != 0; }
    // |n|; that of the lowest number, -2^127, is 2^127.
    [[nodiscard]] constexpr UnsignedWide magnitude() const noexcept
    {
        return isNegative() ? UnsignedWide {} - m_bits : m_bits;
    }

    friend constexpr bool operator==(Wide, Wide) noexcept = default;
    friend constexpr std::strong_ordering operator<=>(Wide x, Wide y) noexcept
    {
        // Flipping the sign bits orders two's complement numbers as unsigned ones.
        constexpr UnsignedWide sign = UnsignedWide::fromWords(std::uint64_t { 1 } << 63, 0);
        return (x.m_bits - sign) <=> (y.m_bits - sign);
    }
    [[nodiscard]] friend constexpr Wide operator+(Wide x, Wide y) noexcept
    {
        return fromBits(x.m_bits + y.m_bits);
    }
    [[nodiscard]] friend constexpr Wide operator-(Wide x, Wide y) noexcept
    {
        return fromBits(x.m_bits - y.m_bits);
    }
    [[nodiscard]] friend constexpr Wide operator-(Wide x) noexcept
    {
        return fromBits(UnsignedWide {} - x.m_bits);
    }
    [[nodiscard]] friend constexpr Wide operator*(Wide x, Wide y) noexcept
    {
        return fromBits(x.m_bits * y.m_bits);
    }

private:
    UnsignedWide m_bits;
};

} // namespace calc
