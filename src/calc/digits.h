// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

// A double's first 18 significant decimal digits, correctly rounded (ties to even), worked out
// in integers alone: no floating-point to_chars and no bit_cast, which some standard libraries
// lack, so every target takes the same way to the same digits. Inside the core only.

#include <cstdint>
#include <optional>

namespace calc::digits {

// A magnitude taken to 18 significant digits: digits * 10^(exponent - 18), where digits has
// exactly 18 decimal digits and exponent counts the digits before the point.
struct Rough {
    std::uint64_t digits;
    int exponent;

    friend bool operator==(const Rough &, const Rough &) = default;
};

constexpr std::uint64_t lowest18 = 100000000000000000u; // the smallest number of 18 digits
constexpr std::uint64_t above18 = 1000000000000000000u;

// The quick way, in 128-bit integers: for whole values below 2^127 and for the others from 1e-5
// up. Nothing for the values it does not cover.
[[nodiscard]] std::optional<Rough> wideRough(double magnitude);

// The general way, for any finite magnitude above zero: the value's exact decimal expansion.
[[nodiscard]] Rough exactRough(double magnitude);

[[nodiscard]] inline Rough rough(double magnitude)
{
    const std::optional<Rough> wide = wideRough(magnitude);
    return wide ? *wide : exactRough(magnitude);
}

} // namespace calc::digits
