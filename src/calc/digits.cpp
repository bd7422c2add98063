// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "calc/digits.h"

#include "calc/extended.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace calc::digits {
namespace {

using Unsigned128 = UnsignedWide;

constexpr std::array<Unsigned128, 39> powersOfTen = [] {
    std::array<Unsigned128, 39> powers {};
    Unsigned128 power = 1;
    for (Unsigned128 &p : powers) {
        p = power;
        power = power * 10;
    }
    return powers;
}();
constexpr int largestWordPower = 19; // 10^19 < 2^64 < 10^20

// Rounds n / 10^power to the nearest whole number, ties to even, as to_chars does; the quotient
// fits in a word. A power above 19 divides in two steps, one a word each.
std::uint64_t roundedQuotient(Unsigned128 n, int power)
{
    const Unsigned128 divisor = powersOfTen[static_cast<std::size_t>(power)];
    std::uint64_t q = 0;
    Unsigned128 remainder;
    if (power <= largestWordPower) {
        const WideQuotient d = divide(n, divisor.low());
        q = d.quotient.low();
        remainder = d.remainder;
    } else {
        const std::uint64_t lower = powersOfTen[static_cast<std::size_t>(largestWordPower)].low();
        const WideQuotient first = divide(n, lower);
        const WideQuotient second = divide(
            first.quotient, powersOfTen[static_cast<std::size_t>(power - largestWordPower)].low());
        q = second.quotient.low();
        remainder = Unsigned128::product(second.remainder, lower) + first.remainder;
    }
    // Up when the remainder is above half the divisor, or half and q odd: the remainder twice
    // would not always fit, so it is compared with what is left of the divisor.
    const Unsigned128 rest = divisor - remainder;
    if (remainder > rest || (remainder == rest && (q & 1) != 0))
        ++q;
    return q;
}

std::uint64_t bitsOf(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A whole number of up to 2560 bits, in 32-bit limbs from the lowest; just what the general way
// needs.
class BigWhole {
public:
    explicit BigWhole(std::uint64_t value)
        : m_limbs { static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32) },
          m_used(2)
    {
        trim();
    }

    void multiply(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (std::size_t k = 0; k < m_used; ++k) {
            carry += std::uint64_t { m_limbs[k] } * factor;
            m_limbs[k] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0)
            m_limbs[m_used++] = static_cast<std::uint32_t>(carry);
    }

    void shiftLeft(int bits)
    {
        for (; bits >= 32; bits -= 32)
            multiplyByLimb();
        if (bits > 0)
            multiply(std::uint32_t { 1 } << bits);
    }

    // Divides by divisor (below 2^32) and returns the remainder.
    std::uint32_t divide(std::uint32_t divisor)
    {
        std::uint64_t rest = 0;
        for (std::size_t k = m_used; k-- > 0;) {
            rest = (rest << 32) | m_limbs[k];
            m_limbs[k] = static_cast<std::uint32_t>(rest / divisor);
            rest %= divisor;
        }
        trim();
        return static_cast<std::uint32_t>(rest);
    }

    [[nodiscard]] bool isZero() const { return m_used == 0; }

private:
    void multiplyByLimb()
    {
        for (std::size_t k = m_used; k > 0; --k)
            m_limbs[k] = m_limbs[k - 1];
        m_limbs[0] = 0;
        ++m_used;
    }
    void trim()
    {
        while (m_used > 0 && m_limbs[m_used - 1] == 0)
            --m_used;
    }

    // 2^53 * 5^1074, the largest number the general way forms, needs 2547 bits.
    std::array<std::uint32_t, 80> m_limbs {};
    std::size_t m_used;
};

} // namespace

std::optional<Rough> wideRough(double magnitude)
{
    const std::uint64_t bits = bitsOf(magnitude);
    const int biasedExponent = static_cast<int>(bits >> 52);
    if (biasedExponent == 0)
        return std::nullopt; // subnormal
    const Unsigned128 mantissa =
        (bits & ((std::uint64_t { 1 } << 52) - 1)) | (std::uint64_t { 1 } << 52);
    const int shift = 1075 - biasedExponent; // magnitude = mantissa / 2^shift

    if (shift <= 0) {
        if (shift < -74)
            return std::nullopt;
        const Unsigned128 whole = mantissa << -shift;
        int count = 16; // digits of the whole value: a start close to most, then exact
        while (count > 1 && whole < powersOfTen[static_cast<std::size_t>(count - 1)])
            --count;
        while (count < 39 && whole >= powersOfTen[static_cast<std::size_t>(count)])
            ++count;
        Rough rough { count <= 18
                          ? (whole * powersOfTen[static_cast<std::size_t>(18 - count)]).low()
                          : roundedQuotient(whole, count - 18),
                      count };
        if (rough.digits == above18)
            rough = { lowest18, count + 1 };
        return rough;
    }
    if (shift > 120)
        return std::nullopt; // far below what the scale allows
    // Digits before the point: an estimate from the binary exponent, put right below.
    int before = ((52 - shift) * 30103) / 100000 + 1;
    for (;;) {
        const int scale = 18 - before;
        if (scale < 0 || scale > 22)
            return std::nullopt;
        const Unsigned128 n = mantissa * powersOfTen[static_cast<std::size_t>(scale)];
        const Unsigned128 floor = n >> shift;
        if (floor < lowest18) {
            --before;
        } else if (floor >= above18) {
            ++before;
        } else {
            // Round to nearest, ties to even, by the bits shifted out.
            auto q = floor.low();
            const Unsigned128 rest = n - (floor << shift);
            const Unsigned128 half = Unsigned128 { 1 } << (shift - 1);
            if (rest > half || (rest == half && (q & 1) != 0))
                ++q;
            if (q == above18)
                return Rough { lowest18, before + 1 };
            return Rough { q, before };
        }
    }
}

Rough exactRough(double magnitude)
{
    // magnitude = mantissa * 2^power exactly; for a negative power that is
    // mantissa * 5^-power / 10^-power, a whole number over a power of ten.
    const std::uint64_t bits = bitsOf(magnitude);
    const int biasedExponent = static_cast<int>(bits >> 52);
    std::uint64_t mantissa = bits & ((std::uint64_t { 1 } << 52) - 1);
    int power = -1074; // subnormal
    if (biasedExponent != 0) {
        mantissa |= std::uint64_t { 1 } << 52;
        power = biasedExponent - 1075;
    }
    BigWhole whole(mantissa);
    int decimalPoint = 0; // digits after the point
    if (power >= 0) {
        whole.shiftLeft(power);
    } else {
        constexpr std::uint32_t fivePower13 = 1220703125;
        int fives = -power;
        for (; fives >= 13; fives -= 13)
            whole.multiply(fivePower13);
        for (; fives > 0; --fives)
            whole.multiply(5);
        decimalPoint = -power;
    }

    // Its decimal digits, nine at a time from the lowest: at most 767 of them.
    std::array<char, 792> text;
    std::size_t first = text.size();
    while (!whole.isZero()) {
        std::uint32_t nine = whole.divide(1000000000);
        for (int k = 0; k < 9; ++k) {
            text[--first] = static_cast<char>('0' + nine % 10);
            nine /= 10;
        }
    }
    while (text[first] == '0')
        ++first;
    const std::size_t count = text.size() - first;
    const char *const digit = text.data() + first;

    Rough rough { 0, static_cast<int>(count) - decimalPoint };
    for (std::size_t k = 0; k < 18; ++k)
        rough.digits =
            rough.digits * 10 + (k < count ? static_cast<std::uint64_t>(digit[k] - '0') : 0);
    if (count > 18) {
        // Round to nearest by the digits cut off, ties to even.
        bool belowHalf = digit[18] < '5';
        bool aboveHalf = digit[18] > '5';
        for (std::size_t k = 19; k < count && !aboveHalf && !belowHalf; ++k)
            aboveHalf = digit[k] != '0';
        if (aboveHalf || (!belowHalf && (rough.digits & 1) != 0))
            ++rough.digits;
        if (rough.digits == above18)
            rough = { lowest18, rough.exponent + 1 };
    }
    return rough;
}

} // namespace calc::digits
