// SPDX-FileCopyrightText: 2027 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

// The core's 128-bit whole numbers against the compiler's __int128, where it has one (64-bit
// targets): every operation the core uses, and its rounding to 64 and 53 bits written natively,
// for the tests and the fuzz target. Elsewhere (i386, armhf) only hex() is defined.

#include <cstdint>
#include <string>

namespace reference {

// A whole number of any width in hexadecimal, for the tests' failure messages.
template<typename Unsigned> std::string hex(Unsigned n)
{
    std::string text;
    do {
        text.insert(text.begin(), "0123456789abcdef"[static_cast<int>(n & 15)]);
        n >>= 4;
    } while (n != 0);
    return "0x" + text;
}

} // namespace reference

#if defined(__SIZEOF_INT128__)

#include "calc/extended.h"
#include "calc/wide.h"

namespace reference {

__extension__ using NativeUnsigned = unsigned __int128;
__extension__ using NativeSigned = __int128;

inline NativeUnsigned native(calc::UnsignedWide n)
{
    return (NativeUnsigned { n.high() } << 64) | n.low();
}

inline calc::UnsignedWide portable(NativeUnsigned n)
{
    return calc::UnsignedWide::fromWords(static_cast<std::uint64_t>(n >> 64),
                                         static_cast<std::uint64_t>(n));
}

// m (not zero) rounded to `keep` bits, ties to even, a nonzero `below` breaking a tie upwards:
// the rounding the core's arithmetic does, written with native masks.
inline calc::detail::Rounded nativeRoundTo(NativeUnsigned m, int keep, bool below)
{
    int width = 0;
    for (NativeUnsigned rest = m; rest != 0; rest >>= 1)
        ++width;
    const int shift = width - keep;
    if (shift <= 0)
        return { static_cast<std::uint64_t>(m << -shift), shift };
    NativeUnsigned kept = m >> shift;
    const NativeUnsigned rest = m & ((NativeUnsigned { 1 } << shift) - 1);
    const NativeUnsigned half = NativeUnsigned { 1 } << (shift - 1);
    if (rest > half || (rest == half && (below || (kept & 1) != 0)))
        ++kept;
    if (kept >> keep != 0)
        return { static_cast<std::uint64_t>(kept >> 1), shift + 1 };
    return { static_cast<std::uint64_t>(kept), shift };
}

// The first operation on x, y (as unsigned and as signed numbers), the word `word` and the shift
// `shift` (0 to 127) whose portable result differs from the native one, or nothing.
inline std::string wideDifference(NativeUnsigned x, NativeUnsigned y, std::uint64_t word, int shift)
{
    const calc::UnsignedWide px = portable(x);
    const calc::UnsignedWide py = portable(y);
    const std::string operands =
        " of " + hex(x) + ", " + hex(y) + ", " + hex(word) + ", " + std::to_string(shift);
    const auto same = [&](const char *what, calc::UnsignedWide mine, NativeUnsigned wanted) {
        return native(mine) == wanted ? std::string()
                                      : std::string(what) + operands + ": " + hex(native(mine))
                + " instead of " + hex(wanted);
    };
    const auto lowWord = static_cast<std::uint64_t>(y);
    std::string failure;
    const auto check = [&failure](std::string difference) {
        if (failure.empty())
            failure = std::move(difference);
    };

    check(same("x + y", px + py, x + y));
    check(same("x - y", px - py, x - y));
    check(same("x * y", px * py, x * y));
    check(same("x's low word * y's", calc::UnsignedWide::product(px.low(), lowWord),
               NativeUnsigned { px.low() } * lowWord));
    check(same("x << shift", px << shift, x << shift));
    check(same("x >> shift", px >> shift, x >> shift));
    if ((px < py) != (x < y) || (px == py) != (x == y) || (px > py) != (x > y))
        check("x <=> y" + operands);
    int width = 0;
    for (NativeUnsigned rest = x; rest != 0; rest >>= 1)
        ++width;
    if (px.bitWidth() != width)
        check("x's bit width" + operands);
    // The steps written in 32-bit halves, which the core takes where there is no __int128.
    check(same("x's low word * y's, in halves", calc::detail::productOfHalves(px.low(), lowWord),
               NativeUnsigned { px.low() } * lowWord));
    if (word != 0) {
        const calc::WideQuotient d = calc::divide(px, word);
        check(same("x / word", d.quotient, x / word));
        if (d.remainder != static_cast<std::uint64_t>(x % word))
            check("x % word" + operands);
        // x's high word is taken below the divisor, as the core's division does.
        const NativeUnsigned below = (NativeUnsigned { px.high() % word } << 64) | px.low();
        std::uint64_t remainder = 0;
        const std::uint64_t q =
            calc::detail::divideByHalves(px.high() % word, px.low(), word, remainder);
        if (q != static_cast<std::uint64_t>(below / word)
            || remainder != static_cast<std::uint64_t>(below % word))
            check("x / word in halves" + operands);
    }

    const auto sx = static_cast<NativeSigned>(x);
    const auto sy = static_cast<NativeSigned>(y);
    const auto wx = calc::Wide::fromBits(px);
    const auto wy = calc::Wide::fromBits(py);
    // Two's complement sums, differences and products wrap as the unsigned ones (the native
    // signed ones may not overflow at all).
    check(same("signed x + y", (wx + wy).bits(), x + y));
    check(same("signed x - y", (wx - wy).bits(), x - y));
    check(same("signed x * y", (wx * wy).bits(), x * y));
    check(same("signed -x", (-wx).bits(), NativeUnsigned { 0 } - x));
    check(same("|x|", wx.magnitude(), sx < 0 ? NativeUnsigned { 0 } - x : x));
    if ((wx < wy) != (sx < sy) || (wx == wy) != (sx == sy) || (wx > wy) != (sx > sy))
        check("signed x <=> y" + operands);
    if (wx.isNegative() != (sx < 0))
        check("x's sign" + operands);
    const auto wordSigned = static_cast<std::int64_t>(word);
    check(same("a signed word", calc::Wide(wordSigned).bits(),
               static_cast<NativeUnsigned>(NativeSigned { wordSigned })));

    if (x != 0) {
        for (const int keep : { 64, 53 }) {
            for (const bool below : { false, true }) {
                const calc::detail::Rounded mine = calc::detail::roundTo(px, keep, below);
                const calc::detail::Rounded wanted = nativeRoundTo(x, keep, below);
                if (mine.significand != wanted.significand || mine.shift != wanted.shift)
                    check("x rounded to " + std::to_string(keep)
                          + (below ? " bits, below" : " bits") + operands);
            }
        }
    }
    return failure;
}

} // namespace reference

#endif
