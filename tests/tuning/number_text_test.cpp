#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tuning/number_text.h"
#include "support/separator_scope.h"

namespace {

// ---- integer conversion ----

struct IntCase {
    const char* text;
    std::optional<int32_t> value;  // nullopt: the conversion fails
};

class IntConversionTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntConversionTest, ValueOrErrorNamingTheOriginalText) {
    const IntCase c = GetParam();
    if (c.value) {
        EXPECT_EQ(StrToInt(c.text), *c.value);
        EXPECT_EQ(StrToIntDef(c.text, 77), *c.value);
        return;
    }
    try {
        StrToInt(c.text);
        ADD_FAILURE() << "'" << c.text << "' converted";
    } catch (const ConversionError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + std::string(c.text) + "' is not a valid integer value");
    }
    EXPECT_EQ(StrToIntDef(c.text, 77), 77);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IntConversionTest,
    ::testing::Values(
        // signed decimal range
        IntCase{"2147483647", INT32_MAX}, IntCase{"-2147483648", INT32_MIN}, IntCase{"2147483648", std::nullopt},
        IntCase{"-2147483649", std::nullopt}, IntCase{"99999999999999999999", std::nullopt},
        IntCase{"+5", 5}, IntCase{"-0", 0}, IntCase{"00012", 12}, IntCase{"10700", 10700},
        // hexadecimal: a 32-bit pattern, either case, three prefixes
        IntCase{"$FFFFFFFF", -1}, IntCase{"$80000000", INT32_MIN}, IntCase{"0x1F", 31}, IntCase{"x1f", 31},
        IntCase{"0X1f", 31}, IntCase{"X1F", 31}, IntCase{"$FA0", 4000}, IntCase{"$000000001", 1},
        IntCase{"0x100000000", std::nullopt}, IntCase{"$-1", std::nullopt}, IntCase{"-$1", std::nullopt},
        IntCase{"$", std::nullopt}, IntCase{"0x", std::nullopt}, IntCase{"$G", std::nullopt},
        // blanks: only leading ones are skipped
        IntCase{"  12", 12}, IntCase{" -10700", -10700}, IntCase{"12 ", std::nullopt},
        IntCase{"1 700", std::nullopt}, IntCase{"- 5", std::nullopt}, IntCase{"", std::nullopt},
        IntCase{"   ", std::nullopt}, IntCase{"-", std::nullopt}, IntCase{"+", std::nullopt},
        IntCase{"12a", std::nullopt}, IntCase{"1,5", std::nullopt}));

TEST(IntConversionMessageTest, KeepsNonAsciiTextIntact) {
    try {
        StrToInt("абв");
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'абв' is not a valid integer value");
    }
}

// ---- real conversion ----

struct RealCase {
    char separator;
    const char* text;
    std::optional<double> value;
};

class RealConversionTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealConversionTest, ValueOrErrorNamingTheOriginalText) {
    const RealCase c = GetParam();
    const SeparatorScope scope(c.separator);
    if (c.value) {
        EXPECT_EQ(StrToFloat(c.text), *c.value) << c.text;  // exact: correctly rounded
        return;
    }
    try {
        StrToFloat(c.text);
        ADD_FAILURE() << "'" << c.text << "' converted";
    } catch (const ConversionError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + std::string(c.text) + "' is not a valid floating point value");
    }
    double untouched = 3.0;
    EXPECT_FALSE(TryStrToFloat(c.text, untouched));
    EXPECT_EQ(untouched, 3.0);
}

INSTANTIATE_TEST_SUITE_P(
    Comma, RealConversionTest,
    ::testing::Values(RealCase{',', "12,5", 12.5}, RealCase{',', "12.5", std::nullopt}, RealCase{',', "1E3", 1000.0},
                      RealCase{',', "1E+3", 1000.0}, RealCase{',', "1,5e-6", 1.5e-6}, RealCase{',', "-0,5", -0.5},
                      RealCase{',', "+3", 3.0}, RealCase{',', " 7201,5 ", 7201.5}, RealCase{',', ",5", 0.5},
                      RealCase{',', "5,", 5.0}, RealCase{',', "89,3", 89.3}, RealCase{',', "100,0125", 100.0125},
                      RealCase{',', "0,30000000000000004", 0.30000000000000004},
                      RealCase{',', "1e-400", 0.0},  // below the double range: zero, not an error
                      RealCase{',', "1e", std::nullopt}, RealCase{',', "1e+", std::nullopt},
                      RealCase{',', ",", std::nullopt}, RealCase{',', "e5", std::nullopt},
                      RealCase{',', "1e400", std::nullopt}, RealCase{',', "-1e400", std::nullopt},
                      RealCase{',', "abc", std::nullopt}, RealCase{',', "", std::nullopt},
                      RealCase{',', "  ", std::nullopt}, RealCase{',', "1,2,3", std::nullopt},
                      RealCase{',', "1 000", std::nullopt}, RealCase{',', "- 1", std::nullopt},
                      RealCase{',', "0x10", std::nullopt}, RealCase{',', "inf", std::nullopt},
                      RealCase{',', "nan", std::nullopt}, RealCase{',', "1e5,5", std::nullopt}));

INSTANTIATE_TEST_SUITE_P(
    Point, RealConversionTest,
    ::testing::Values(RealCase{'.', "12.5", 12.5}, RealCase{'.', "12,5", std::nullopt}, RealCase{'.', ".5", 0.5},
                      RealCase{'.', "1.5E-6", 1.5e-6}, RealCase{'.', "1.7976931348623157e308", DBL_MAX},
                      RealCase{'.', "1.7976931348623159e308", std::nullopt},
                      RealCase{'.', "4.9406564584124654e-324", 4.9406564584124654e-324}));

// ---- formats ----

struct GeneralCase {
    char separator;
    double value;
    const char* text;
};

class FormatGeneralTest : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(FormatGeneralTest, FifteenDigitsFixedOrScientific) {
    const GeneralCase c = GetParam();
    const SeparatorScope scope(c.separator);
    EXPECT_EQ(FormatGeneral(c.value), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatGeneralTest,
    ::testing::Values(
        GeneralCase{',', 0.0, "0"}, GeneralCase{',', -0.0, "0"}, GeneralCase{',', 25.0, "25"},
        GeneralCase{',', 100.0125, "100,0125"}, GeneralCase{',', 51.1875, "51,1875"},
        GeneralCase{',', -110.7, "-110,7"}, GeneralCase{',', 0.1 + 0.2, "0,3"},
        GeneralCase{',', 1e20, "1E20"}, GeneralCase{',', 1.5e-6, "1,5E-6"}, GeneralCase{',', -2.5e-7, "-2,5E-7"},
        // lower edge of fixed notation, also when reached by rounding
        GeneralCase{',', 0.00001, "0,00001"}, GeneralCase{',', 0.000012345, "0,000012345"},
        GeneralCase{',', 0.0000099999, "9,9999E-6"}, GeneralCase{',', std::nextafter(0.00001, 0.0), "0,00001"},
        // upper edge: 15 integer digits, also when reached by rounding
        GeneralCase{',', 123456789012345.0, "123456789012345"}, GeneralCase{',', 1e14, "100000000000000"},
        GeneralCase{',', 1234567890123456.0, "1,23456789012346E15"}, GeneralCase{',', 1e15, "1E15"},
        GeneralCase{',', 999999999999999.9, "1E15"},
        GeneralCase{',', DBL_MAX, "1,79769313486232E308"},
        GeneralCase{',', 4.9406564584124654e-324, "4,94065645841247E-324"},
        GeneralCase{'.', 100.0125, "100.0125"}, GeneralCase{'.', 1.5e-6, "1.5E-6"}, GeneralCase{'.', 89.3, "89.3"}));

TEST(FormatFixed5Test, AlwaysAPointAndFiveDecimals) {
    const SeparatorScope scope(',');
    EXPECT_EQ(FormatFixed5(25.0), "25.00000");
    EXPECT_EQ(FormatFixed5(-10.7), "-10.70000");
    EXPECT_EQ(FormatFixed5(0.0), "0.00000");
    EXPECT_EQ(FormatFixed5(100.02083333333333), "100.02083");
    EXPECT_EQ(FormatFixed5(1e20), "100000000000000000000.00000");
}

TEST(FormatFixed5Test, MatchesPrintfInTheCLocale) {
    // Nothing in this test program changes the global locale, so printf is a fair oracle here.
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-12, 40);
    for (int i = 0; i < 2000; ++i) {
        const double value = std::ldexp(mantissa(random), exponent(random));
        char expected[400];
        std::snprintf(expected, sizeof expected, "%.5f", value);
        ASSERT_EQ(FormatFixed5(value), expected) << value;
    }
}

TEST(FormatUnsignedTest, DigitsOnly) {
    EXPECT_EQ(FormatUnsigned(0), "0");
    EXPECT_EQ(FormatUnsigned(1000), "1000");
    EXPECT_EQ(FormatUnsigned(4294967291u), "4294967291");
    EXPECT_EQ(FormatUnsigned(UINT32_MAX), "4294967295");
}

// Every 15-digit decimal survives text and back under either separator, and
// formatting agrees with a correctly rounded %.14e.
TEST(RoundTripTest, GeneralTextConvertsBackToTheSameDouble) {
    std::mt19937_64 random(2024);
    for (const char separator : {',', '.'}) {
        const SeparatorScope scope(separator);
        for (int i = 0; i < 3000; ++i) {
            double value = 0.0;
            do {
                const uint64_t bits = random();
                std::memcpy(&value, &bits, sizeof value);
            } while (!std::isfinite(value));

            char fifteen[40];
            std::snprintf(fifteen, sizeof fifteen, "%.14e", value);
            const double rounded = std::strtod(fifteen, nullptr);

            const std::string text = FormatGeneral(value);
            ASSERT_EQ(StrToFloat(text), rounded) << fifteen << " -> " << text;
            ASSERT_EQ(FormatGeneral(rounded), text);
        }
    }
}

// ---- separator from the environment ----

// Sets environment variables for one test and restores them afterwards.
class EnvScope {
public:
    void Set(const char* name, const char* value) {
        Remember(name);
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvScope() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    void Remember(const char* name) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class LocaleSeparatorTest : public ::testing::Test {
protected:
    void UseNumericLocale(const char* name) {
        env_.Set("LC_ALL", nullptr);
        env_.Set("LC_NUMERIC", name);
    }
    EnvScope env_;
    SeparatorScope separator_{'#'};
};

TEST_F(LocaleSeparatorTest, CLocaleGivesAPoint) {
    UseNumericLocale("C");
    const std::string globalBefore = std::setlocale(LC_NUMERIC, nullptr);
    InitDecimalSeparatorFromLocale();
    EXPECT_EQ(DecimalSeparator(), '.');
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), globalBefore);
}

TEST_F(LocaleSeparatorTest, UnknownLocaleFallsBackToAPoint) {
    UseNumericLocale("xx_XX.no-such-charset");
    InitDecimalSeparatorFromLocale();
    EXPECT_EQ(DecimalSeparator(), '.');
}

TEST_F(LocaleSeparatorTest, CommaLocaleGivesACommaWithoutTouchingTheGlobalLocale) {
    // The locale of the program's users; scripts/deps.sh generates it with the test set.
    const char* russian = "ru_RU.UTF-8";
    locale_t probe = newlocale(LC_NUMERIC_MASK, russian, static_cast<locale_t>(nullptr));
    ASSERT_NE(probe, nullptr) << russian << " is not installed: scripts/deps.sh test generates it";
    freelocale(probe);
    UseNumericLocale(russian);
    const std::string globalBefore = std::setlocale(LC_NUMERIC, nullptr);
    InitDecimalSeparatorFromLocale();
    EXPECT_EQ(DecimalSeparator(), ',');
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), globalBefore);
}

}  // namespace
