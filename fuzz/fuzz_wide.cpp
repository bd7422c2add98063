// SPDX-FileCopyrightText: 2027 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The core's 128-bit whole numbers on any operands, against the compiler's __int128: x and y of
// 16 bytes each (low word first, each word little-endian), a divisor word of 8 bytes and a shift
// byte (taken modulo 128); missing bytes are zeros, extra ones are ignored.

#include "check.h"
#include "native_wide.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::uint64_t word(const std::uint8_t *data, std::size_t size, std::size_t at)
{
    std::uint64_t value = 0;
    for (std::size_t k = 8; k-- > 0;)
        value = (value << 8) | (at + k < size ? data[at + k] : 0);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using reference::NativeUnsigned;
    const auto wide = [&](std::size_t at) {
        return (NativeUnsigned { word(data, size, at + 8) } << 64) | word(data, size, at);
    };
    const int shift = size > 40 ? data[40] % 128 : 0;
    const std::string failure =
        reference::wideDifference(wide(0), wide(16), word(data, size, 32), shift);
    if (!failure.empty())
        fuzz::fail(failure);
    return 0;
}
