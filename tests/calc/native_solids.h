// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

// The four solids' formulas in native long double and 128-bit integers. Where long double is the
// x87 extended format and the compiler has __int128 (x86-64), this is an independent computation
// of the results the core must give, for tests, fuzzing and benchmarks; the core itself never
// computes this way.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace reference {

constexpr bool nativeIsExtended =
    std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::radix == 2;

#if defined(__SIZEOF_INT128__)
__extension__ using NativeWide = __int128;
constexpr bool hasNativeWide = true;
#else
using NativeWide = std::int64_t; // too narrow for the terms: the formulas below are not run
constexpr bool hasNativeWide = false;
#endif
// Whether the formulas below can run here.
constexpr bool nativeFormulas = nativeIsExtended && hasNativeWide;
constexpr const char *noNativeFormulas = !nativeIsExtended
    ? "long double is not the x87 extended format here: nothing native to compare with"
    : "no __int128 here for the native formulas' whole-number terms";

struct Dimensions {
    std::int32_t a = 0, b = 0, h = 0, lr = 0;
};

// Lateral area, volume and total area of the solid named `name` (no total area for the sphere);
// nothing at all for another name.
inline std::array<std::optional<double>, 3> nativeResults(std::string_view name,
                                                          const Dimensions &d)
{
    using Wide = NativeWide;
    const auto rounded = [](auto value) {
        return std::optional<double>(static_cast<double>(value));
    };
    const Wide a = d.a, b = d.b, h = d.h, l = d.lr;
    if (name == "Параллелепипед") {
        const Wide lateral = 2 * a * h + 2 * b * h;
        return { rounded(lateral), rounded(a * b * h), rounded(lateral + 2 * a * b) };
    }
    if (name == "Пирамида") {
        const Wide lateral = (a + b) * l;
        return { rounded(lateral), rounded(static_cast<long double>(a * b * h) / 3.0L),
                 rounded(lateral + a * b) };
    }
    const long double r = d.lr;
    if (name == "Цилиндр") {
        const long double height = d.h;
        const auto rPlusH = static_cast<long double>(l + h);
        return { rounded((r * 6.28L) * height), rounded(((r * 3.14L) * r) * height),
                 rounded((r * 6.28L) * rPlusH) };
    }
    if (name == "Шар")
        return { rounded((r * 12.56L) * r), rounded((((r * 12.56L) * r) * r) / 3.0L),
                 std::nullopt };
    return {};
}

} // namespace reference
