#include "calc/calc.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace calc {
namespace {

constexpr int scientificAbove = 15;
constexpr int scientificBelow = -3;

__extension__ using Unsigned128 = unsigned __int128;

constexpr std::array<Unsigned128, 39> powersOfTen = [] {
    std::array<Unsigned128, 39> powers {};
    Unsigned128 power = 1;
    for (Unsigned128 &p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();
constexpr std::uint64_t lowest18 = 100000000000000000u; // the smallest number of 18 digits
constexpr std::uint64_t above18 = 1000000000000000000u;
constexpr std::uint64_t above15 = 1000000000000000u;

// A magnitude taken to 18 significant digits: digits * 10^(exponent - 18), where digits has
// exactly 18 decimal digits and exponent counts the digits before the point.
struct Rough {
    std::uint64_t digits;
    int exponent;
};

// Rounds n / divisor to the nearest whole number, ties to even, as to_chars does.
std::uint64_t roundedQuotient(Unsigned128 n, Unsigned128 divisor)
{
    auto q = static_cast<std::uint64_t>(n / divisor);
    const Unsigned128 twice = (n % divisor) * 2;
    if (twice > divisor || (twice == divisor && (q & 1) != 0))
        ++q;
    return q;
}

// The general way, for any finite magnitude: to_chars with 18 significant digits.
Rough exactRough(double magnitude)
{
    std::array<char, 32> text; // "d.ddddddddddddddddde-ddd"
    const char *const end = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                          std::chars_format::scientific, 17)
                                .ptr;
    Rough rough { static_cast<std::uint64_t>(text[0] - '0'), 0 };
    for (std::size_t k = 2; k < 19; ++k)
        rough.digits = rough.digits * 10 + static_cast<std::uint64_t>(text[k] - '0');
    const char *p = text.data() + 20; // past the 'e'
    const bool negative = *p == '-';
    int power = 0;
    for (++p; p < end; ++p)
        power = power * 10 + (*p - '0');
    rough.exponent = (negative ? -power : power) + 1;
    return rough;
}

// The same, worked out exactly in 128-bit integers, several times quicker than the general
// way: for whole values below 2^127 and for the others from 1e-5 up, where the value scaled
// to 18 digits before the point still fits in 128 bits. Nothing for the values it does not
// cover.
std::optional<Rough> wideRough(double magnitude)
{
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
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
        Rough rough { count <= 18 ? static_cast<std::uint64_t>(
                          whole * powersOfTen[static_cast<std::size_t>(18 - count)])
                                  : roundedQuotient(
                                      whole, powersOfTen[static_cast<std::size_t>(count - 18)]),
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
            auto q = static_cast<std::uint64_t>(floor);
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
    if (decimalSeparator.empty() || decimalSeparator.size() > 4)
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
    const std::optional<Rough> wide = wideRough(magnitude);
    const Rough rough = wide ? *wide : exactRough(magnitude);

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
