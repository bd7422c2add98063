// SPDX-FileCopyrightText: 2027 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The core's 128-bit whole numbers, two 64-bit words, against the compiler's __int128 on the
// targets that have it; on the others (i386, armhf) the extended arithmetic's comparison with the
// x87 unit and the core's case tables check them through their results.

#include "native_wide.h"

#include <QTest>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

class WideTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void matchesNativeOnEdgeCases_data();
    void matchesNativeOnEdgeCases();
    void matchesNativeOnRandomSample();
};

#if defined(__SIZEOF_INT128__)

using reference::NativeUnsigned;
Q_DECLARE_METATYPE(NativeUnsigned)

namespace {

constexpr NativeUnsigned words(std::uint64_t high, std::uint64_t low)
{
    return (NativeUnsigned { high } << 64) | low;
}

constexpr std::uint64_t ones = ~std::uint64_t { 0 };
constexpr std::uint64_t top = std::uint64_t { 1 } << 63;

// Every operation on x and y, both ways round, with divisors and shifts that cross the words.
std::string difference(NativeUnsigned x, NativeUnsigned y)
{
    const auto low = static_cast<std::uint64_t>(y);
    for (const std::uint64_t word :
         { std::uint64_t { 0 }, std::uint64_t { 1 }, std::uint64_t { 3 }, std::uint64_t { 10 },
           std::uint64_t { 0xffffffff }, std::uint64_t { 0x100000001 },
           std::uint64_t { 10000000000000000000u }, top, top + 1, ones - 1, ones, low, low | top,
           low >> 32 }) {
        for (const int shift : { 0, 1, 31, 32, 33, 63, 64, 65, 95, 127 }) {
            std::string failure = reference::wideDifference(x, y, word, shift);
            if (failure.empty())
                failure = reference::wideDifference(y, x, word, shift);
            if (!failure.empty())
                return failure;
        }
    }
    return {};
}

} // namespace

void WideTest::matchesNativeOnEdgeCases_data()
{
    QTest::addColumn<NativeUnsigned>("x");
    QTest::addColumn<NativeUnsigned>("y");

    constexpr NativeUnsigned most = ~NativeUnsigned { 0 };
    QTest::newRow("zeros") << NativeUnsigned { 0 } << NativeUnsigned { 0 };
    QTest::newRow("ones") << NativeUnsigned { 1 } << NativeUnsigned { 1 };
    // Sums, differences and shifts that carry or borrow across the words.
    QTest::newRow("low word full, plus one") << words(0, ones) << NativeUnsigned { 1 };
    QTest::newRow("2^64 less one") << words(1, 0) << NativeUnsigned { 1 };
    QTest::newRow("every bit, plus one: wraps") << most << NativeUnsigned { 1 };
    QTest::newRow("zero less one: wraps") << NativeUnsigned { 0 } << NativeUnsigned { 1 };
    QTest::newRow("top bits of both words") << words(top, top) << words(top, top);
    QTest::newRow("alternating bits") << words(0xaaaaaaaaaaaaaaaa, 0x5555555555555555)
                                      << words(0x5555555555555555, 0xaaaaaaaaaaaaaaaa);
    // Products: the column sums of the 32-bit halves at their largest, and the solids' terms.
    QTest::newRow("largest words") << words(0, ones) << words(0, ones);
    QTest::newRow("largest half-words") << words(0, 0xffffffff) << words(0, 0xffffffff00000000);
    QTest::newRow("largest extended significands") << words(0, ones) << words(0, top);
    constexpr NativeUnsigned side = std::uint64_t { 1 } << 31; // |INT32_MIN|
    constexpr NativeUnsigned largest = side - 1;
    QTest::newRow("a*b*h at its largest") << side * side << side;
    QTest::newRow("a*b*h of the largest sides") << largest * largest << largest;
    QTest::newRow("2ah + 2bh + 2ab at their largest") << 6 * side * side << side;
    QTest::newRow("a*b*h, negative") << NativeUnsigned { 0 } - side * side << side;
    QTest::newRow("lowest and highest signed")
        << (NativeUnsigned { 1 } << 127) << ((NativeUnsigned { 1 } << 127) - 1);
    // Quotients: divisors one past a power of two and one short, where each of the long
    // division's digit estimates needs its corrections.
    QTest::newRow("quotient digits overestimated")
        << words(0x7fffffff80000000, 0) << words(0, 0x800000000000ffff);
    QTest::newRow("high word just under the divisor") << words(ones - 1, ones) << words(0, ones);
    QTest::newRow("powers of ten")
        << words(0x4b3b4ca85a86c47a, 0x098a224000000000) << words(0, 10000000000000000000u);
    // Roundings: a tie at the 65th and the 54th bit, below and above them, and a carry out.
    QTest::newRow("tie at the 64th bit, even") << words(1, 0) + 2 << NativeUnsigned { 0 };
    QTest::newRow("tie at the 64th bit, odd") << words(1, 0) + 3 << NativeUnsigned { 0 };
    QTest::newRow("just above a tie") << words(2, 3) << words(0, (std::uint64_t { 1 } << 53) + 3);
    QTest::newRow("tie that carries out") << most << words(0, (std::uint64_t { 1 } << 54) - 1);
}

void WideTest::matchesNativeOnEdgeCases()
{
    QFETCH(NativeUnsigned, x);
    QFETCH(NativeUnsigned, y);
    const std::string failure = difference(x, y);
    QVERIFY2(failure.empty(), failure.c_str());
}

void WideTest::matchesNativeOnRandomSample()
{
    // Words of every shape: random, runs of ones or zeros of random lengths, single bits.
    std::mt19937_64 random(20270104);
    const auto word = [&random] {
        const std::uint64_t bits = random();
        const auto length = static_cast<int>(random() % 64);
        switch (random() % 5) {
        case 0:
            return bits >> length;
        case 1:
            return ~(bits >> length);
        case 2:
            return std::uint64_t { 1 } << length;
        case 3:
            return (ones >> length) << (random() % 64);
        default:
            return bits;
        }
    };
    std::string failure;
    for (int k = 0; k < 200000 && failure.empty(); ++k) {
        const NativeUnsigned x = words(word(), word());
        const NativeUnsigned y = words(random() % 4 == 0 ? 0 : word(), word());
        failure = reference::wideDifference(x, y, word() >> (random() % 64),
                                            static_cast<int>(random() % 128));
    }
    QVERIFY2(failure.empty(), failure.c_str());
}

#else

void WideTest::matchesNativeOnEdgeCases_data()
{
}
void WideTest::matchesNativeOnEdgeCases()
{
    QSKIP("no __int128 here to compare with");
}
void WideTest::matchesNativeOnRandomSample()
{
    QSKIP("no __int128 here to compare with");
}

#endif

QTEST_APPLESS_MAIN(WideTest)

#include "tst_wide.moc"
