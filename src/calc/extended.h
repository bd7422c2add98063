#pragma once

// The formulas run in the 80-bit extended format (64-bit significand), and their digits are part
// of what the program shows. Where long double is another format the digits would silently
// differ, so such a build stops here instead.

#include <limits>

namespace calc {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64
                  && std::numeric_limits<Extended>::radix == 2,
              "The calculations need long double to be the 80-bit extended format with a 64-bit "
              "significand (as on x86 and x86-64 with g++ or clang); this target's long double is "
              "another format, which would show other digits.");

// 128-bit integers hold every whole-number term exactly: the largest, a*b*h, needs 94 bits.
__extension__ using Wide = __int128;

} // namespace calc
