// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The core's extended arithmetic against the processor's own: on x86 and x86-64, long double is
// the x87 extended format, so every operation the formulas use must give exactly its result.

#include "calc/extended.h"
#include "native_wide.h"

#include <QTest>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>

using calc::Extended;
using calc::UnsignedWide;
using calc::Wide;
using Operation = std::function<Extended()>;

// Registers the type so that it can be a column of test data. The macro has to stand outside any
// namespace and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(Extended)
Q_DECLARE_METATYPE(Operation)

namespace {

// 64 binary digits single out the x87 format: a long double that is a plain double has 53, and an
// IEEE quadruple one has 113. Where this is false the comparisons with hardware are skipped and
// the other tests still run.
constexpr bool nativeIsExtended =
    std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::radix == 2;

long double native(const Extended &x)
{
    // Zero is returned with its sign, because same() tells -0 from +0.
    if (x.isZero())
        return x.isNegative() ? -0.0L : 0.0L;
    // The value is the significand times 2^exponent, so 1 is 2^63 with exponent -63. A 64-bit
    // significand fits the x87 format whole, and ldexp only moves the exponent, so nothing is
    // rounded.
    const long double magnitude =
        std::ldexp(static_cast<long double>(x.significand()), x.exponent());
    return x.isNegative() ? -magnitude : magnitude;
}

std::string describe(const Extended &x)
{
    return (x.isNegative() ? "-" : "") + reference::hex(x.significand()) + "p"
        + std::to_string(x.exponent());
}

// Compares the portable results with the native ones for the operands x and y: whole numbers to
// extended, products (with the constants and in the formulas' chains), division by whole
// numbers, and rounding to double. Returns the first difference, or nothing.
class Comparison {
public:
    // Keeps the first difference through any number of calls, so one object can serve a whole
    // sample and be checked once at the end.
    std::string failure;

    void wholes(std::int64_t x, std::int64_t y)
    {
        const Wide product = Wide { x } * y;
        const long double nx = x;
        const long double ny = y;
        same("x", Extended::fromWhole(x), nx);
        // Both factors are exact in long double: their product is rounded once, as the whole
        // number is; a whole zero has no sign.
        const long double wholeProduct = x == 0 || y == 0 ? 0.0L : nx * ny;
        same("x*y exact", Extended::fromWhole(product), wholeProduct);
#if defined(__SIZEOF_INT128__)
        const auto nativeProduct =
            static_cast<reference::NativeSigned>(reference::native(product.bits()));
        if (static_cast<double>(nativeProduct) != calc::toDouble(product))
            fail("x*y exact to double",
                 reference::hex(product.bits().high()) + ":"
                     + reference::hex(product.bits().low()));
#endif

        const Extended ex = Extended::fromWhole(x);
        const Extended ey = Extended::fromWhole(y);
        same("x*y", ex * ey, nx * ny);
        same("x*3.14", ex * calc::pi, nx * 3.14L);
        same("x*6.28*y", (ex * calc::twoPi) * ey, (nx * 6.28L) * ny);
        same("x*3.14*x*y", ((ex * calc::pi) * ex) * ey, ((nx * 3.14L) * nx) * ny);
        same("x*12.56*x*x/3", (((ex * calc::fourPi) * ex) * ex) / 3,
             (((nx * 12.56L) * nx) * nx) / 3);
        same("x*y/3", Extended::fromWhole(product) / 3, wholeProduct / 3);
        if (y > 0 && y <= std::numeric_limits<std::uint32_t>::max())
            same("x/y", ex / static_cast<std::uint32_t>(y), nx / ny);
    }

    void parts(const Extended &x, const Extended &y, std::uint32_t divisor)
    {
        same("x", x, native(x)); // the conversion to native is exact: a check of the check
        same("x*y", x * y, native(x) * native(y));
        // A 32-bit divisor converts to long double exactly, so the division is the only rounding.
        same("x/d", x / divisor, native(x) / static_cast<long double>(divisor));
    }

private:
    void same(const char *what, const Extended &portable, long double hardware)
    {
        if (!failure.empty())
            return;
        const long double mine = native(portable);
        // The signs are compared separately because -0 == +0 is true.
        if (mine != hardware || std::signbit(mine) != std::signbit(hardware)) {
            fail(what, describe(portable));
            return;
        }
        // Checks the second rounding, from 64 bits to 53, and is reached only when the extended
        // values agree.
        const double toDouble = portable.toDouble();
        const auto hardwareDouble = static_cast<double>(hardware);
        if (toDouble != hardwareDouble || std::signbit(toDouble) != std::signbit(hardwareDouble))
            fail(what, describe(portable) + " to double");
    }
    void fail(const char *what, const std::string &detail)
    {
        if (failure.empty())
            failure = std::string(what) + ": " + detail;
    }
};

} // namespace

class ExtendedTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void constantsAreNearest_data();
    void constantsAreNearest();
    void matchesHardwareOnHardCases_data();
    void matchesHardwareOnHardCases();
    void matchesHardwareOnRandomSample();
    void refusesWhatItDoesNotHandle_data();
    void refusesWhatItDoesNotHandle();
    void refusesDivisionByZero();
    void acceptsItsWholeRange();
};

void ExtendedTest::constantsAreNearest_data()
{
    QTest::addColumn<Extended>("constant");
    QTest::addColumn<int>("hundredths");

    QTest::newRow("3.14") << calc::pi << 314;
    QTest::newRow("6.28") << calc::twoPi << 628;
    QTest::newRow("12.56") << calc::fourPi << 1256;
}

void ExtendedTest::constantsAreNearest()
{
    QFETCH(Extended, constant);
    QFETCH(int, hundredths);
    // On every target: within half a unit of the last place of hundredths / 100, that is
    // |significand * 100 - hundredths * 2^-exponent| <= 50.
    QVERIFY(!constant.isNegative());
    // Bounds the shift below to 1 to 63 places; 1256 takes 11 bits, so the shifted number stays
    // far within 128 bits.
    QVERIFY(constant.exponent() < 0 && constant.exponent() > -64);
    const UnsignedWide scaled = UnsignedWide { constant.significand() } * 100;
    const UnsignedWide exact = static_cast<UnsignedWide>(hundredths) << -constant.exponent();
    // The smaller is taken from the larger because an unsigned difference would wrap around
    // instead of going negative.
    QVERIFY((scaled > exact ? scaled - exact : exact - scaled) <= 50);
    if (!nativeIsExtended)
        QSKIP("long double is not the x87 extended format here: nothing native to compare with");
    // Both operands are exact, so the hardware's one rounded division gives the nearest extended
    // number.
    QCOMPARE(native(constant), static_cast<long double>(hundredths) / 100.0L);
}

void ExtendedTest::matchesHardwareOnHardCases_data()
{
    QTest::addColumn<qint64>("x");
    QTest::addColumn<qint64>("y");

    // Held in 64 bits so that the products of two limits in the rows below do not overflow: min *
    // min is 2^62.
    constexpr qint64 max = std::numeric_limits<std::int32_t>::max();
    constexpr qint64 min = std::numeric_limits<std::int32_t>::min();
    QTest::newRow("ones") << qint64 { 1 } << qint64 { 1 };
    QTest::newRow("zero times negative: negative zero") << qint64 { 0 } << qint64 { -1 };
    QTest::newRow("the constants alone") << qint64 { 1 } << qint64 { 3 };
    QTest::newRow("smallest operands") << min << min;
    QTest::newRow("largest operands") << max << max;
    QTest::newRow("largest and smallest") << max << min;
    // a*b times h: the whole-number terms that need 94 bits.
    QTest::newRow("largest product, smallest sides") << min * min << min;
    QTest::newRow("largest product, largest sides") << max * max << max;
    QTest::newRow("largest product, mixed signs") << max * min << max;
    // Odd products of 65 bits: the 65th bit is exactly half a unit of the 64th.
    QTest::newRow("tie at the 64th bit, to even below")
        << qint64 { (qint64 { 1 } << 32) + 1 } << qint64 { (qint64 { 1 } << 32) + 5 };
    // The product is 2^64 + 2^34 + 3, where the last place is worth 2. The 3 lies midway between
    // 2, an odd count of units, and 4, an even one, so it goes up to 4. The row before ends in 5,
    // midway between 4 and 6, and goes down to 4.
    QTest::newRow("tie at the 64th bit, to even above")
        << qint64 { (qint64 { 1 } << 32) + 1 } << qint64 { (qint64 { 1 } << 32) + 3 };
    // The product is 2^65 + 9 * 2^32 + 7 and the last place is worth 4: 7 is past the midpoint 6,
    // so it goes up to 8 whatever the parity.
    QTest::newRow("just above a tie at the 64th bit")
        << qint64 { (qint64 { 1 } << 32) + 1 } << qint64 { (qint64 { 1 } << 33) + 7 };
    QTest::newRow("all 64 bits set") << std::numeric_limits<qint64>::max() << qint64 { 2 };
    // 2^65 - 1: sixty-five ones, a tie that rounds up and carries out of the significand.
    QTest::newRow("tie rounding up into a carry")
        << qint64 { 1190112520884487201 } << qint64 { 31 };
    // Odd numbers of 54 bits: the 54th is exactly half a unit of the double's last bit.
    QTest::newRow("tie at the 53rd bit, to even below")
        << qint64 { (qint64 { 1 } << 53) + 1 } << qint64 { 1 };
    // Doubles are 2 apart here, and 2^53 + 3 goes up to 2^53 + 4, whose last bit is even, while
    // 2^53 + 1 in the row before falls to 2^53.
    QTest::newRow("tie at the 53rd bit, to even above")
        << qint64 { (qint64 { 1 } << 53) + 3 } << qint64 { 1 };
    // 2^127 / (2^32 - 1): the bits below the 64th are exactly half a unit, and only the
    // remainder beyond them says that the quotient lies above the tie.
    QTest::newRow("quotient's tie broken by the remainder")
        << qint64 { qint64 { 1 } << 62 } << qint64 { 4294967295 };
    QTest::newRow("largest divisor") << max * max << qint64 { 4294967295 };
    QTest::newRow("divisor of 31 bits") << qint64 { 1 } << max;
}

void ExtendedTest::matchesHardwareOnHardCases()
{
    if (!nativeIsExtended)
        QSKIP("long double is not the x87 extended format here: nothing native to compare with");
    QFETCH(qint64, x);
    QFETCH(qint64, y);
    Comparison comparison;
    comparison.wholes(x, y);
    // wholes() treats its operands differently, dividing only by the second and cubing only the
    // first, so the swapped pair tests other operations.
    comparison.wholes(y, x);
    // No row uses the lowest 64-bit number as x, so the negation cannot overflow.
    comparison.wholes(-x, y);
    QVERIFY2(comparison.failure.empty(), comparison.failure.c_str());
}

void ExtendedTest::matchesHardwareOnRandomSample()
{
    if (!nativeIsExtended)
        QSKIP("long double is not the x87 extended format here: nothing native to compare with");
    std::mt19937_64 random(20261224);
    // Without arguments the range is 0 to the largest 32-bit number; negative operands come from
    // the other draws in the loop.
    std::uniform_int_distribution<std::int32_t> dimension;
    std::uniform_int_distribution<int> bitCount(1, 63);
    // Keeps products and quotients well inside the exponents that Extended accepts, so that no
    // round ends in a range_error.
    std::uniform_int_distribution<int> exponent(-200, 200);
    std::uniform_int_distribution<std::uint32_t> divisor(1,
                                                         std::numeric_limits<std::uint32_t>::max());
    Comparison comparison;
    constexpr int rounds = 100000; // about 30 operations a round
    for (int round = 0; round < rounds && comparison.failure.empty(); ++round) {
        // Dimensions as the fields give them, and products of them.
        const std::int64_t a = dimension(random);
        const std::int64_t b = dimension(random);
        comparison.wholes(a, b);
        // a * b stays below 2^62 and fits 64 bits; the third factor brings the product to as many
        // as 93 bits.
        comparison.wholes(a * b, dimension(random));
        // Whole numbers of every length, and extended values of any significand.
        const auto longer = static_cast<std::int64_t>(random() >> (64 - bitCount(random)));
        comparison.wholes(longer,
                          static_cast<std::int64_t>(random() >> 1) - (std::int64_t { 1 } << 62));
        const auto parts = [&] {
            // Setting the top bit meets the condition of fromParts, which throws for a significand
            // without it.
            return Extended::fromParts((random() & 1) != 0, random() | (std::uint64_t { 1 } << 63),
                                       exponent(random));
        };
        comparison.parts(parts(), parts(), divisor(random));
        // Dividing by 3 is tested in every round, since it is the division that the pyramid and
        // sphere volumes use.
        comparison.parts(parts(), parts(), 3);
    }
    QVERIFY2(comparison.failure.empty(), comparison.failure.c_str());
}

void ExtendedTest::refusesWhatItDoesNotHandle_data()
{
    // The column holds a function and not its result, so the exception is thrown inside the test
    // that expects it and not while the rows are being built.
    QTest::addColumn<Operation>("operation");

    constexpr std::uint64_t top = std::uint64_t { 1 } << 63;
    const Extended largest =
        Extended::fromParts(false, ~std::uint64_t { 0 }, Extended::highestExponent);
    const Extended smallest = Extended::fromParts(true, top, Extended::lowestExponent);
    QTest::newRow("significand without its top bit")
        << Operation([] { return Extended::fromParts(false, top - 1, 0); });
    QTest::newRow("exponent below the range")
        << Operation([] { return Extended::fromParts(false, top, Extended::lowestExponent - 1); });
    QTest::newRow("exponent above the range")
        << Operation([] { return Extended::fromParts(false, top, Extended::highestExponent + 1); });
    // The operands are captured by copy because the function is called after this method has
    // returned.
    QTest::newRow("product above the range") << Operation([=] { return largest * largest; });
    // The second factor is 1 + 2^-63, the next value above 1. The product passes 2^64 times the
    // highest power of two and so needs an exponent one higher than allowed.
    QTest::newRow("product just above the range")
        << Operation([=] { return largest * Extended::fromParts(false, top + 1, -63); });
    QTest::newRow("product below the range") << Operation([=] { return smallest * smallest; });
    // A third of a power of two lies between its quarter and its half, so the exponent drops two
    // below the lowest.
    QTest::newRow("quotient below the range") << Operation([=] { return smallest / 3; });
}

void ExtendedTest::refusesWhatItDoesNotHandle()
{
    QFETCH(Operation, operation);
    QVERIFY_THROWS_EXCEPTION(std::range_error, operation());
}

void ExtendedTest::refusesDivisionByZero()
{
    // A zero divisor has an exception type of its own, unrelated to the range_error used for
    // values outside the range. The cast marks the quotient as discarded on purpose.
    QVERIFY_THROWS_EXCEPTION(std::domain_error, static_cast<void>(Extended::fromWhole(1) / 0));
    QVERIFY_THROWS_EXCEPTION(std::domain_error, static_cast<void>(Extended() / 0));
}

void ExtendedTest::acceptsItsWholeRange()
{
    constexpr std::uint64_t top = std::uint64_t { 1 } << 63;
    const Extended largest =
        Extended::fromParts(false, ~std::uint64_t { 0 }, Extended::highestExponent);
    const Extended smallest = Extended::fromParts(true, top, Extended::lowestExponent);
    QCOMPARE(largest.toDouble(), std::ldexp(1.0, 1000));
    QCOMPARE(smallest.toDouble(), -std::ldexp(1.0, -1000));
    QCOMPARE((smallest * Extended::fromWhole(1)).toDouble(), -std::ldexp(1.0, -1000));
    QCOMPARE(Extended::fromWhole(Wide::fromBits(UnsignedWide { 1 } << 127)).toDouble(),
             -std::ldexp(1.0, 127));
}

// Runs without a QCoreApplication, as the arithmetic needs neither events nor a locale.
QTEST_APPLESS_MAIN(ExtendedTest)

#include "tst_extended.moc"
