// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// formatResult on any double: the text has the result shape and says exactly the value rounded
// to 15 significant digits, correctly to 18 first and then half up on the sixteenth.

#include "calc/calc.h"
#include "check.h"
#include "result_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Worked out apart from formatResult: the first 15 of 18 digits as a number, plus one when the
// sixteenth is 5 or more; a carry to 10^15 needs no care, as only the value is compared.
fuzz::Decimal rounded(double value)
{
    if (value == 0.0)
        return {};
    std::array<char, 64> buffer {};
    const char *end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                    std::chars_format::scientific, 17)
                          .ptr;
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    // "d.ddddddddddddddddde±x"
    std::string digits(1, text[0]);
    digits += text.substr(2, 17);
    std::string_view power = text.substr(text.find('e') + 1);
    if (power.starts_with('+'))
        power.remove_prefix(1);
    int exponent = 0;
    std::from_chars(power.data(), power.data() + power.size(), exponent);

    std::uint64_t first15 = 0;
    std::from_chars(digits.data(), digits.data() + 15, first15);
    if (digits[15] >= '5')
        ++first15;

    fuzz::Decimal result { value < 0, std::to_string(first15), exponent - 14 };
    while (result.digits.back() == '0') {
        result.digits.pop_back();
        ++result.exponent;
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    double value = 0;
    if (size != sizeof value)
        return 0;
    std::memcpy(&value, data, sizeof value);

    const std::string text = calc::formatResult(value, ".").str();
    if (std::isnan(value) || std::isinf(value)) {
        const char *expected = std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
        if (text != expected)
            fuzz::fail("non-finite value written as " + text);
        return 0;
    }

    const auto read = fuzz::parseResult(text, ".");
    if (!read)
        fuzz::fail("not a result text: " + text);
    if (*read != rounded(value))
        fuzz::fail("wrong digits: " + text);

    // The separator is all that the others change.
    for (const std::string_view separator : { ",", "\xd9\xab" }) {
        std::string expected = text;
        if (const std::size_t point = expected.find('.'); point != std::string::npos)
            expected.replace(point, 1, separator);
        if (calc::formatResult(value, separator) != expected)
            fuzz::fail("with another separator: " + calc::formatResult(value, separator).str());
    }
    return 0;
}
