#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "tuning/extended.h"

namespace {

using tuning::SoftExtended;

SoftExtended Parts(bool negative, int32_t exponent, uint64_t significand) {
    return SoftExtended::FromParts(negative, exponent, significand);
}

// Results that x87 gives (the x86 build checks each against its long double too), chosen where
// rounding has a choice to make: ties, a sticky bit far below, a carry out of the significand,
// cancellation, and the tuning display's own products.
struct Case {
    const char* name;
    char op;
    SoftExtended a;
    SoftExtended b;
    SoftExtended expected;
};

const Case Cases[] = {
    // 1 + 2^-64 is a tie between 1 and 1 + 2^-63: to even, 1.
    {"AddTieToEven", '+', 1.0, 0x1p-64, 1.0},
    // (1 + 2^-63) + 2^-64: a tie again, now to the even 1 + 2^-62.
    {"AddTieUp", '+', Parts(false, 0, 0x8000000000000001), 0x1p-64, Parts(false, 0, 0x8000000000000002)},
    // 2^64 + (1 + 2^-63): half an ulp (2) and a bit 64 places below it, so up to 2^64 + 2.
    {"AddJustAboveTheTie", '+', 0x1p64, Parts(false, 0, 0x8000000000000001), Parts(false, 64, 0x8000000000000001)},
    // All ones plus half an ulp carries into the next power of two.
    {"AddCarriesOut", '+', Parts(false, 0, 0xffffffffffffffff), 0x1p-64, 2.0},
    // 2 - 2^-65 lies just below 2: the borrow reaches across 65 places and rounds back to 2.
    {"SubtractBorrowAcross", '-', 2.0, 0x1p-65, 2.0},
    // 1 - 2^-64 is exact below 1 (the significand has room for it once normalized).
    {"SubtractExactBelowOne", '-', 1.0, 0x1p-64, Parts(false, -1, 0xffffffffffffffff)},
    {"SubtractCancels", '-', 1234.5, 1234.5, 0.0},
    {"SubtractNegative", '-', 3.0, 5.5, -2.5},
    // (2^32 + 1)^2 = 2^64 + 2^33 + 1: one bit more than fits, a tie broken to even.
    {"MultiplyTie", '*', 4294967297.0, 4294967297.0, Parts(false, 64, 0x8000000100000000)},
    // 100 MHz from 100000 kHz is a hair below 100 in extended: the store to double makes it 100.
    {"MultiplyByThousandth", '*', 100000.0, tuning::SoftOneThousandth, Parts(false, 6, 0xc7ffffffffffffff)},
    {"MultiplyThousandthOfAFraction", '*', 88003.125, tuning::SoftOneThousandth, Parts(false, 6, 0xb001999999999999)},
    {"MultiplySignedZero", '*', -0.0, 5.0, -0.0},
    {"DivideOneThird", '/', 1.0, 3.0, Parts(false, -2, 0xaaaaaaaaaaaaaaab)},
    {"DivideTwoThirds", '/', 2.0, 3.0, Parts(false, -1, 0xaaaaaaaaaaaaaaab)},
    {"DivideCrystals", '/', 7201.5, 7200.0, Parts(false, 0, 0x8006d3a06d3a06d4)},
    {"DivideExact", '/', 204796.875, 6.25, 32767.5},
    {"DivideNegative", '/', -1.0, 10.0, Parts(true, -4, 0xcccccccccccccccd)},
};

SoftExtended Apply(char op, const SoftExtended& a, const SoftExtended& b) {
    switch (op) {
        case '+': return a + b;
        case '-': return a - b;
        case '*': return a * b;
        default: return a / b;
    }
}

TEST(SoftExtendedTest, RoundsEveryOperationToNearestEven) {
    for (const Case& c : Cases) {
        const SoftExtended got = Apply(c.op, c.a, c.b);
        EXPECT_TRUE(got == c.expected) << c.name;
        EXPECT_EQ(got.IsNegative(), c.expected.IsNegative()) << c.name;
    }
}

TEST(SoftExtendedTest, SpecialValues) {
    const SoftExtended inf = SoftExtended::Infinity(false);
    EXPECT_TRUE((SoftExtended(1.0) / 0.0).IsInf());
    EXPECT_TRUE((SoftExtended(-1.0) / 0.0).IsNegative());
    EXPECT_TRUE((SoftExtended(0.0) / 0.0).IsNaN());
    EXPECT_TRUE((inf - inf).IsNaN());
    EXPECT_TRUE((inf * 0.0).IsNaN());
    EXPECT_TRUE(inf + 1.0 == inf);
    EXPECT_FALSE(SoftExtended::NaN() == SoftExtended::NaN());
    EXPECT_FALSE(SoftExtended::NaN() < 1.0 || SoftExtended::NaN() >= 1.0);
    EXPECT_TRUE(SoftExtended(-0.0) == SoftExtended(0.0));
    EXPECT_TRUE(-inf < -1e308 && -1e308 < SoftExtended(-0.0) && SoftExtended(0.0) < 1e-320 && 1e308 < inf);
    EXPECT_TRUE(SoftExtended(-3.0) < -2.0 && !(SoftExtended(-2.0) < -3.0));
    EXPECT_TRUE((SoftExtended(-0.0) + -0.0).IsNegative());
    EXPECT_FALSE((SoftExtended(-0.0) + 0.0).IsNegative());
}

TEST(SoftExtendedTest, ConvertsExactlyInAndRoundsOut) {
    // Every double and 64-bit integer goes in exactly and comes back.
    for (const double d : {0.0, -0.0, 1.0, -2.5, 0.1, DBL_MAX, -DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 3 * DBL_TRUE_MIN,
                           std::numeric_limits<double>::infinity()}) {
        const auto back = static_cast<double>(SoftExtended(d));
        EXPECT_EQ(back, d);
        EXPECT_EQ(std::signbit(back), std::signbit(d));
    }
    EXPECT_TRUE(std::isnan(static_cast<double>(SoftExtended(std::numeric_limits<double>::quiet_NaN()))));
    for (const int64_t i : {int64_t{0}, int64_t{1}, int64_t{-1}, INT64_MAX, INT64_MIN, int64_t{1} << 53 | 1}) {
        EXPECT_EQ(static_cast<int64_t>(SoftExtended(i)), i);
    }
    EXPECT_TRUE(SoftExtended(uint64_t{UINT64_MAX}) == Parts(false, 63, UINT64_MAX));
    EXPECT_TRUE(SoftExtended(uint32_t{4000000000u}) == 4e9);

    // To double: ties to even, up into the next binade, into infinity, and through the subnormals.
    EXPECT_EQ(static_cast<double>(Parts(false, 0, 0x8000000000000400)), 1.0);                // tie, even below
    EXPECT_EQ(static_cast<double>(Parts(false, 0, 0x8000000000000c00)), 1.0 + 0x1p-51);      // tie, even above
    EXPECT_EQ(static_cast<double>(Parts(false, 0, 0x8000000000000401)), 1.0 + 0x1p-52);      // above the tie
    EXPECT_EQ(static_cast<double>(Parts(false, 0, 0xfffffffffffffc00)), 2.0);                // carries
    EXPECT_EQ(static_cast<double>(SoftExtended(DBL_MAX) + 0x1p969), DBL_MAX);                 // below the edge
    EXPECT_TRUE(std::isinf(static_cast<double>(SoftExtended(DBL_MAX) + 0x1p970)));            // the edge
    EXPECT_EQ(static_cast<double>(SoftExtended(DBL_MIN) - DBL_TRUE_MIN), DBL_MIN - DBL_TRUE_MIN);
    EXPECT_EQ(static_cast<double>(SoftExtended(DBL_TRUE_MIN) * 0.5), 0.0);                    // tie to 0
    EXPECT_EQ(static_cast<double>(SoftExtended(DBL_TRUE_MIN) * 1.5), 2 * DBL_TRUE_MIN);       // tie to 2
    EXPECT_EQ(static_cast<double>(SoftExtended(DBL_TRUE_MIN) * 0.75), DBL_TRUE_MIN);
    EXPECT_EQ(static_cast<double>(SoftExtended(DBL_MIN) * (1.0 - 0x1p-60)), DBL_MIN);       // up to the normals
    EXPECT_EQ(static_cast<double>(SoftExtended(0x1p-1000) * 0x1p-200), 0.0);
}

TEST(SoftExtendedTest, WholeNumbers) {
    struct Rounding {
        double value, trunc, nearby;
    };
    for (const Rounding& r : {Rounding{2.5, 2, 2}, {3.5, 3, 4}, {-2.5, -2, -2}, {0.5, 0, 0}, {-0.4, -0.0, -0.0},
                              {0.75, 0, 1}, {1e20, 1e20, 1e20}, {4294967295.5, 4294967295, 4294967296},
                              {0x1p62 + 0.5, 0x1p62, 0x1p62}}) {
        EXPECT_EQ(static_cast<double>(SoftExtended(r.value).Trunc()), r.trunc) << r.value;
        EXPECT_EQ(static_cast<double>(SoftExtended(r.value).NearbyInt()), r.nearby) << r.value;
        EXPECT_EQ(SoftExtended(r.value).NearbyInt().IsNegative(), std::signbit(r.nearby)) << r.value;
    }
    // A half above 2^62 needs the extended significand: 2^62 + 1.5 rounds to the even 2^62 + 2.
    const SoftExtended big = SoftExtended(int64_t{1} << 62) + 1.5;
    EXPECT_EQ(static_cast<int64_t>(big.NearbyInt()), (int64_t{1} << 62) + 2);
    EXPECT_EQ(static_cast<int64_t>(big), (int64_t{1} << 62) + 1);
    EXPECT_EQ(static_cast<int64_t>(-big), -(int64_t{1} << 62) - 1);
}

#if defined(__x86_64__) || defined(__i386__)

SoftExtended FromHardware(long double x) {
    if (std::isnan(x)) return SoftExtended::NaN();
    if (std::isinf(x)) return SoftExtended::Infinity(std::signbit(x));
    if (x == 0) return std::signbit(x) ? SoftExtended(-0.0) : SoftExtended(0.0);
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(x), &exponent);  // [0.5, 1)
    return Parts(std::signbit(x), exponent - 1, static_cast<uint64_t>(std::ldexp(fraction, 64)));
}

bool Same(const SoftExtended& soft, long double hard) {
    if (std::isnan(hard)) return soft.IsNaN();
    return soft == FromHardware(hard) && soft.IsNegative() == static_cast<bool>(std::signbit(hard));
}

TEST(SoftExtendedTest, TheTableIsWhatTheFpuComputes) {
    // Each operand rebuilt on the FPU exactly, as the sum of two doubles.
    auto hard = [](const SoftExtended& x) {
        const auto high = static_cast<double>(x);
        const SoftExtended rest = x - high;
        if (rest == 0.0) return static_cast<long double>(high);  // -0 stays -0
        return static_cast<long double>(high) + static_cast<long double>(static_cast<double>(rest));
    };
    for (const Case& c : Cases) {
        const long double a = hard(c.a), b = hard(c.b);
        ASSERT_TRUE(Same(c.a, a) && Same(c.b, b)) << c.name << ": an operand does not fit two doubles";
        long double r = 0;
        switch (c.op) {
            case '+': r = a + b; break;
            case '-': r = a - b; break;
            case '*': r = a * b; break;
            default: r = a / b; break;
        }
        EXPECT_TRUE(Same(c.expected, r)) << c.name;
    }
    EXPECT_TRUE(Same(tuning::SoftOneThousandth, 0.001L));
    EXPECT_TRUE(Same(SoftExtended::FromParts(false, -14, 0xd1b71758e219652cULL), 1e-4L));
}

// Operands with the bit patterns where rounding goes wrong: random, runs of ones, a lone low bit,
// and exponents near each other (cancellation) or far apart (sticky bits).
long double Operand(std::mt19937_64& random) {
    uint64_t significand = random() | (uint64_t{1} << 63);
    switch (random() % 4) {
        case 0: significand |= (uint64_t{1} << (random() % 64)) - 1; break;
        case 1: significand = (uint64_t{1} << 63) | (random() & 0xff); break;
        case 2: significand &= ~((uint64_t{1} << (random() % 64)) - 1); break;
        default: break;
    }
    const int exponent = static_cast<int>(random() % 160) - 80;
    const long double magnitude = std::ldexp(static_cast<long double>(significand), exponent - 63);
    return random() % 2 != 0 ? -magnitude : magnitude;
}

TEST(SoftExtendedTest, AgreesWithTheFpuBitForBit) {
    std::mt19937_64 random(72131);
    for (int i = 0; i < 200000; ++i) {
        const long double a = Operand(random);
        long double b = Operand(random);
        if (i % 3 == 0) b = std::ldexp(b, std::ilogb(a) - std::ilogb(b) + static_cast<int>(random() % 3) - 1);
        const SoftExtended sa = FromHardware(a), sb = FromHardware(b);
        ASSERT_TRUE(Same(sa + sb, a + b)) << std::hexfloat << a << " + " << b;
        ASSERT_TRUE(Same(sa - sb, a - b)) << std::hexfloat << a << " - " << b;
        ASSERT_TRUE(Same(sa * sb, a * b)) << std::hexfloat << a << " * " << b;
        ASSERT_TRUE(Same(sa / sb, a / b)) << std::hexfloat << a << " / " << b;
        ASSERT_EQ(static_cast<double>(sa), static_cast<double>(a)) << std::hexfloat << a;
        ASSERT_TRUE(Same(sa.Trunc(), std::trunc(a))) << std::hexfloat << a;
        ASSERT_TRUE(Same(sa.NearbyInt(), std::nearbyint(a))) << std::hexfloat << a;
        ASSERT_EQ(sa < sb, a < b);
        ASSERT_EQ(sa == sb, a == b);
    }
}

TEST(SoftExtendedTest, StoresToDoubleAsTheFpuDoes) {
    // Subnormal and overflowing results of the store, where the double's range cuts the significand.
    std::mt19937_64 random(4500);
    for (int i = 0; i < 100000; ++i) {
        const long double x = std::ldexp(static_cast<long double>(random() | (uint64_t{1} << 63)),
                                         static_cast<int>(random() % 140) - 1140 + (i % 2 != 0 ? 2100 : 0));
        ASSERT_EQ(static_cast<double>(FromHardware(x)), static_cast<double>(x)) << std::hexfloat << x;
    }
}

#endif

}  // namespace
