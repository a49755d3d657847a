#pragma once

// The extended precision of the frequency display: a 64-bit significand, every sum, product and
// quotient rounded to nearest (ties to even). x86 computes it in hardware as long double. On ARM a
// long double is a plain double (armhf) or a 128-bit quad (arm64), so there SoftExtended computes
// the same results bit for bit.

#include <cmath>
#include <cstdint>

namespace tuning {

class SoftExtended {
public:
    constexpr SoftExtended() = default;
    // Exact: every double and every 64-bit integer fits the 64-bit significand.
    SoftExtended(double value);  // NOLINT(google-explicit-constructor): used as long double is
    SoftExtended(int32_t value) : SoftExtended(static_cast<int64_t>(value)) {}
    SoftExtended(uint32_t value) : SoftExtended(static_cast<uint64_t>(value)) {}
    SoftExtended(int64_t value);
    SoftExtended(uint64_t value) : SoftExtended(false, value) {}
    // significand x 2^(exponent - 63); a significand of 0 is zero.
    static SoftExtended FromParts(bool negative, int32_t exponent, uint64_t significand);
    static SoftExtended Infinity(bool negative);
    static SoftExtended NaN();

    friend SoftExtended operator+(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator-(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator/(const SoftExtended& a, const SoftExtended& b);
    SoftExtended operator-() const;

    friend bool operator==(const SoftExtended& a, const SoftExtended& b);
    friend bool operator<(const SoftExtended& a, const SoftExtended& b);
    friend bool operator<=(const SoftExtended& a, const SoftExtended& b) { return a < b || a == b; }
    friend bool operator>(const SoftExtended& a, const SoftExtended& b) { return b < a; }
    friend bool operator>=(const SoftExtended& a, const SoftExtended& b) { return b <= a; }

    // To the nearest double (ties to even), infinity beyond its range, subnormal below it.
    explicit operator double() const;
    // Toward zero; the value must lie within the int64 range.
    explicit operator int64_t() const;

    bool IsNaN() const { return kind_ == Kind::NaN; }
    bool IsInf() const { return kind_ == Kind::Infinite; }
    bool IsNegative() const { return negative_; }
    SoftExtended Abs() const;
    SoftExtended Trunc() const;
    // To the nearest whole number, ties to even (the default rounding of nearbyint).
    SoftExtended NearbyInt() const;

private:
    enum class Kind : uint8_t { Zero, Finite, Infinite, NaN };
    SoftExtended(bool negative, uint64_t magnitude);

    Kind kind_ = Kind::Zero;
    bool negative_ = false;
    // The exponent is wider than x87's 15 bits: the operands here, doubles and 32-bit integers
    // through a few products and quotients, never come near either format's limits.
    int32_t exponent_ = 0;     // a finite value is significand_ x 2^(exponent_ - 63)
    uint64_t significand_ = 0;  // top bit set when finite
};

#if defined(__x86_64__) || defined(__i386__)
using Extended = long double;
static_assert(__LDBL_MANT_DIG__ == 64, "x86's long double is the x87 extended format");
#else
using Extended = SoftExtended;
#endif

// The same few functions for either kind of extended value.
inline bool IsNaN(long double value) { return std::isnan(value); }
inline bool IsInf(long double value) { return std::isinf(value); }
inline long double Abs(long double value) { return std::fabs(value); }
inline long double Trunc(long double value) { return std::trunc(value); }
inline long double NearbyInt(long double value) { return std::nearbyint(value); }
inline bool IsNaN(const SoftExtended& value) { return value.IsNaN(); }
inline bool IsInf(const SoftExtended& value) { return value.IsInf(); }
inline SoftExtended Abs(const SoftExtended& value) { return value.Abs(); }
inline SoftExtended Trunc(const SoftExtended& value) { return value.Trunc(); }
inline SoftExtended NearbyInt(const SoftExtended& value) { return value.NearbyInt(); }

// The extended values nearest to one thousandth (kHz -> MHz) and to 1e-4.
inline const SoftExtended SoftOneThousandth = SoftExtended::FromParts(false, -10, 0x83126e978d4fdf3bULL);
inline const SoftExtended SoftOneTenThousandth = SoftExtended::FromParts(false, -14, 0xd1b71758e219652cULL);
#if defined(__x86_64__) || defined(__i386__)
inline constexpr Extended OneThousandth = 0.001L;
inline constexpr Extended OneTenThousandth = 1e-4L;
#else
inline const Extended OneThousandth = SoftOneThousandth;
inline const Extended OneTenThousandth = SoftOneTenThousandth;
#endif

}  // namespace tuning
