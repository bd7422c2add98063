#include "calc/calc.h"

#include <array>
#include <charconv>
#include <cmath>

namespace calc {
namespace {

constexpr int significantDigits = 15;
constexpr int roughDigits = 18;
constexpr int scientificAbove = 15;
constexpr int scientificBelow = -3;

} // namespace

std::string formatResult(double value, std::string_view decimalSeparator)
{
    if (value == 0.0)
        return "0"; // negative zero too
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";

    // First to 18 significant digits, correctly rounded: "d.ddddddddddddddddde±x".
    std::array<char, 64> rough {};
    const auto written = std::to_chars(rough.data(), rough.data() + rough.size(), std::fabs(value),
                                       std::chars_format::scientific, roughDigits - 1);
    const std::string_view text(rough.data(), static_cast<std::size_t>(written.ptr - rough.data()));
    std::array<char, roughDigits> digits {};
    digits[0] = text[0];
    for (int k = 1; k < roughDigits; ++k)
        digits[static_cast<std::size_t>(k)] = text[static_cast<std::size_t>(k) + 1];
    std::size_t ePos = text.find('e') + 1;
    if (text[ePos] == '+')
        ++ePos; // from_chars takes a minus sign only
    int exponent = 0;
    std::from_chars(text.data() + ePos, text.data() + text.size(), exponent);
    ++exponent; // now the count of digits before the point

    // Then to 15, half up on the sixteenth digit; a carry out of the first digit lengthens it.
    if (digits[significantDigits] >= '5') {
        int k = significantDigits - 1;
        while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9')
            digits[static_cast<std::size_t>(k--)] = '0';
        if (k >= 0) {
            ++digits[static_cast<std::size_t>(k)];
        } else {
            digits[0] = '1';
            ++exponent;
        }
    }
    int count = significantDigits;
    while (count > 1 && digits[static_cast<std::size_t>(count - 1)] == '0')
        --count;
    const std::string_view mantissa(digits.data(), static_cast<std::size_t>(count));

    std::string result;
    result.reserve(32);
    if (value < 0)
        result += '-';
    if (exponent > scientificAbove || exponent < scientificBelow) {
        result += mantissa[0];
        if (count > 1) {
            result += decimalSeparator;
            result += mantissa.substr(1);
        }
        result += 'E';
        std::array<char, 8> power {};
        const auto end = std::to_chars(power.data(), power.data() + power.size(), exponent - 1).ptr;
        result.append(power.data(), end);
    } else if (exponent <= 0) {
        result += '0';
        result += decimalSeparator;
        result.append(static_cast<std::size_t>(-exponent), '0');
        result += mantissa;
    } else {
        const auto whole = static_cast<std::size_t>(exponent);
        if (mantissa.size() <= whole) {
            result += mantissa;
            result.append(whole - mantissa.size(), '0');
        } else {
            result += mantissa.substr(0, whole);
            result += decimalSeparator;
            result += mantissa.substr(whole);
        }
    }
    return result;
}

} // namespace calc
