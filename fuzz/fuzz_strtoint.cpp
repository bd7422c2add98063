// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// strToInt on any field text: the value std::from_chars reads, or EConvertError naming the text.

#include "calc/calc.h"
#include "check.h"

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

template<typename Number> std::optional<Number> readWhole(std::string_view digits, int base)
{
    Number value {};
    const char *end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value, base);
    if (ec != std::errc {} || ptr != end)
        return std::nullopt;
    return value;
}

// Blanks, then an optional sign and decimal digits, or a hexadecimal prefix and digits worth at
// most 32 bits, taken as their bit pattern. from_chars takes no '+' and no prefix (unsigned, no
// sign at all), and it reports out of range instead of wrapping.
std::optional<std::int32_t> expectedValue(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    const std::string_view rest = text.substr(start);

    for (const std::string_view prefix : { "0x", "0X", "$", "x", "X" }) {
        if (rest.starts_with(prefix)) {
            const auto bits = readWhole<std::uint32_t>(rest.substr(prefix.size()), 16);
            if (!bits)
                return std::nullopt;
            return std::bit_cast<std::int32_t>(*bits);
        }
    }
    if (rest.starts_with("+-"))
        return std::nullopt;
    return readWhole<std::int32_t>(rest.starts_with('+') ? rest.substr(1) : rest, 10);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::optional<std::int32_t> expected = expectedValue(text);

    // Any exception but EConvertError escapes and ends the run as a crash.
    std::optional<std::int32_t> got;
    try {
        got = calc::strToInt(text);
    } catch (const calc::EConvertError &error) {
        if (error.message() != "'" + std::string(text) + "' is not a valid integer value")
            fuzz::fail("wrong message: " + error.message());
    }

    if (got != expected) {
        const auto shown = [](const std::optional<std::int32_t> &v) {
            return v ? std::to_string(*v) : std::string("rejected");
        };
        fuzz::fail("strToInt gives " + shown(got) + ", expected " + shown(expected));
    }
    return 0;
}
