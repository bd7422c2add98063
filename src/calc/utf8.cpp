// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "calc/utf8.h"

namespace calc {

Utf8Character characterAt(std::string_view text, std::size_t at) noexcept
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return { 1, 1, true };
    const std::size_t announced = lead < 0xC0 ? 0 // a continuation byte
        : lead < 0xE0                         ? 2
        : lead < 0xF0                         ? 3
        : lead < 0xF8                         ? 4
                                              : 0;
    std::size_t bytes = 1;
    while (bytes < announced && at + bytes < text.size() && isContinuation(text[at + bytes]))
        ++bytes;
    if (bytes != announced)
        return {};
    return { bytes, bytes == 4 ? std::size_t { 2 } : std::size_t { 1 }, true };
}

} // namespace calc
