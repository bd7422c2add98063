// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "calc/calc.h"

#include <cstdint>
#include <utility>

namespace calc {
namespace {

[[noreturn]] void reject(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 32);
    message += '\'';
    message += text;
    message += "' is not a valid integer value";
    throw EConvertError(std::move(message));
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::int32_t strToInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const std::string_view rest = text.substr(i);

    std::size_t hexStart = 0;
    if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X'))
        hexStart = 1;
    else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'))
        hexStart = 2;

    if (hexStart != 0) {
        const std::string_view digits = rest.substr(hexStart);
        if (digits.empty())
            reject(text);
        std::uint32_t value = 0;
        for (const char c : digits) {
            const int digit = hexDigit(c);
            // Past 0FFFFFFF one more digit would not fit in 32 bits; leading zeros never get here.
            if (digit < 0 || value > 0x0FFFFFFFu)
                reject(text);
            value = (value << 4) | static_cast<std::uint32_t>(digit);
        }
        return static_cast<std::int32_t>(value); // the 32-bit pattern: FFFFFFFF is -1
    }

    std::size_t pos = 0;
    const bool negative = !rest.empty() && rest[0] == '-';
    if (!rest.empty() && (rest[0] == '-' || rest[0] == '+'))
        pos = 1;
    if (pos == rest.size())
        reject(text);

    // Accumulate in 64 bits and stop as soon as the magnitude leaves the 32-bit range, so a
    // long digit string can never wrap back into range.
    constexpr std::int64_t limit = std::int64_t { 1 } << 31;
    std::int64_t magnitude = 0;
    for (; pos < rest.size(); ++pos) {
        const char c = rest[pos];
        if (c < '0' || c > '9')
            reject(text);
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit)
            reject(text);
    }
    if (!negative && magnitude == limit)
        reject(text);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

} // namespace calc
