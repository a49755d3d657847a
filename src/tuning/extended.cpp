#include "tuning/extended.h"

#include <bit>
#include <utility>

namespace tuning {

namespace {

// 128 bits as two halves: the exact product of two significands, or a sum before it is rounded.
struct Wide {
    uint64_t high = 0;
    uint64_t low = 0;
};

Wide Multiply(uint64_t a, uint64_t b) {
    const uint64_t aLow = a & 0xffffffffu, aHigh = a >> 32;
    const uint64_t bLow = b & 0xffffffffu, bHigh = b >> 32;
    const uint64_t lowLow = aLow * bLow;
    const uint64_t highLow = aHigh * bLow;
    const uint64_t lowHigh = aLow * bHigh;
    const uint64_t highHigh = aHigh * bHigh;
    const uint64_t middle = (lowLow >> 32) + (highLow & 0xffffffffu) + (lowHigh & 0xffffffffu);
    return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32), (middle << 32) | (lowLow & 0xffffffffu)};
}

// Shifts right by 0..127 bits; whatever falls off sets the lowest bit (it only says "more").
Wide ShiftRightSticky(Wide value, int count) {
    if (count == 0) return value;
    if (count >= 128) return {0, (value.high | value.low) != 0 ? 1u : 0u};
    uint64_t lost = 0;
    Wide out;
    if (count >= 64) {
        lost = value.low | (count > 64 ? value.high << (128 - count) : 0);
        out = {0, count == 64 ? value.high : value.high >> (count - 64)};
    } else {
        lost = value.low << (64 - count);
        out = {value.high >> count, (value.low >> count) | (value.high << (64 - count))};
    }
    if (lost != 0) out.low |= 1;
    return out;
}

Wide ShiftLeft(Wide value, int count) {
    if (count == 0) return value;
    if (count >= 64) return {value.low << (count - 64), 0};
    return {(value.high << count) | (value.low >> (64 - count)), value.low << count};
}

int LeadingZeros(Wide value) {
    return value.high != 0 ? std::countl_zero(value.high) : 64 + std::countl_zero(value.low);
}

// Keeps the top 64 of 128 bits (bit 127 set), rounded to nearest, ties to even.
std::pair<uint64_t, bool> RoundToSignificand(Wide value) {
    constexpr uint64_t Half = uint64_t{1} << 63;
    uint64_t kept = value.high;
    if (value.low > Half || (value.low == Half && (kept & 1) != 0)) {
        ++kept;
        if (kept == 0) return {Half, true};  // carried out: 1.111...1 became 2
    }
    return {kept, false};
}

// Keeps the top 64 - count bits of a significand, rounded to nearest, ties to even; 0 <= count <= 64.
uint64_t RoundOff(uint64_t significand, int count) {
    if (count == 0) return significand;
    const uint64_t kept = count == 64 ? 0 : significand >> count;
    const uint64_t rest = count == 64 ? significand : significand & ((uint64_t{1} << count) - 1);
    const uint64_t half = uint64_t{1} << (count - 1);
    return rest > half || (rest == half && (kept & 1) != 0) ? kept + 1 : kept;
}

}  // namespace

SoftExtended::SoftExtended(bool negative, uint64_t magnitude) : negative_(negative) {
    if (magnitude == 0) return;
    const int shift = std::countl_zero(magnitude);
    kind_ = Kind::Finite;
    exponent_ = 63 - shift;
    significand_ = magnitude << shift;
}

SoftExtended::SoftExtended(int64_t value)
    : SoftExtended(value < 0, value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value)) {}

SoftExtended::SoftExtended(double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    negative_ = (bits >> 63) != 0;
    const auto biased = static_cast<int32_t>((bits >> 52) & 0x7ff);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    if (biased == 0x7ff) {
        kind_ = fraction == 0 ? Kind::Infinite : Kind::NaN;
        return;
    }
    if (biased == 0) {
        if (fraction == 0) return;  // a signed zero
        const int shift = std::countl_zero(fraction);
        kind_ = Kind::Finite;
        exponent_ = -1074 + 63 - shift;
        significand_ = fraction << shift;
        return;
    }
    kind_ = Kind::Finite;
    exponent_ = biased - 1023;
    significand_ = ((uint64_t{1} << 52) | fraction) << 11;
}

SoftExtended SoftExtended::FromParts(bool negative, int32_t exponent, uint64_t significand) {
    SoftExtended value(negative, significand);
    if (value.kind_ == Kind::Finite) value.exponent_ += exponent - 63;
    return value;
}

SoftExtended SoftExtended::Infinity(bool negative) {
    SoftExtended value;
    value.kind_ = Kind::Infinite;
    value.negative_ = negative;
    return value;
}

SoftExtended SoftExtended::NaN() {
    SoftExtended value;
    value.kind_ = Kind::NaN;
    return value;
}

SoftExtended SoftExtended::operator-() const {
    SoftExtended value = *this;
    value.negative_ = !negative_;
    return value;
}

SoftExtended SoftExtended::Abs() const {
    SoftExtended value = *this;
    value.negative_ = false;
    return value;
}

SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) {
    using Kind = SoftExtended::Kind;
    if (a.IsNaN() || b.IsNaN()) return SoftExtended::NaN();
    if (a.IsInf() || b.IsInf()) {
        if (a.IsInf() && b.IsInf() && a.negative_ != b.negative_) return SoftExtended::NaN();
        return a.IsInf() ? a : b;
    }
    if (b.kind_ == Kind::Zero) {
        if (a.kind_ != Kind::Zero) return a;
        SoftExtended zero;
        zero.negative_ = a.negative_ && b.negative_;  // -0 + -0 is -0, any other sum of zeros +0
        return zero;
    }
    if (a.kind_ == Kind::Zero) return b;

    // The larger magnitude first: the difference then keeps its sign.
    const bool aLarger = a.exponent_ != b.exponent_ ? a.exponent_ > b.exponent_ : a.significand_ >= b.significand_;
    const SoftExtended& large = aLarger ? a : b;
    const SoftExtended& small = aLarger ? b : a;
    const int64_t gap = int64_t{large.exponent_} - small.exponent_;
    const Wide little = ShiftRightSticky({small.significand_, 0}, gap > 128 ? 128 : static_cast<int>(gap));

    int32_t exponent = large.exponent_;
    Wide sum;
    if (large.negative_ == small.negative_) {
        sum = {large.significand_ + little.high, little.low};
        if (sum.high < large.significand_) {
            // Carried out of 128 bits: one more bit of exponent, the top bit put back.
            sum = ShiftRightSticky(sum, 1);
            sum.high |= uint64_t{1} << 63;
            ++exponent;
        }
    } else {
        sum = {large.significand_ - little.high - (little.low != 0 ? 1u : 0u), uint64_t{0} - little.low};
        if (sum.high == 0 && sum.low == 0) return SoftExtended();  // x - x is +0
        const int shift = LeadingZeros(sum);
        sum = ShiftLeft(sum, shift);
        exponent -= shift;
    }
    const auto [significand, carried] = RoundToSignificand(sum);
    return SoftExtended::FromParts(large.negative_, exponent + (carried ? 1 : 0), significand);
}

SoftExtended operator-(const SoftExtended& a, const SoftExtended& b) { return a + -b; }

SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) {
    using Kind = SoftExtended::Kind;
    const bool negative = a.negative_ != b.negative_;
    if (a.IsNaN() || b.IsNaN()) return SoftExtended::NaN();
    if (a.IsInf() || b.IsInf()) {
        if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero) return SoftExtended::NaN();
        return SoftExtended::Infinity(negative);
    }
    if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero) {
        SoftExtended zero;
        zero.negative_ = negative;
        return zero;
    }
    Wide product = Multiply(a.significand_, b.significand_);
    int32_t exponent = a.exponent_ + b.exponent_ + 1;  // the product of two [1, 2) lies in [1, 4)
    if ((product.high >> 63) == 0) {
        product = ShiftLeft(product, 1);
        --exponent;
    }
    const auto [significand, carried] = RoundToSignificand(product);
    return SoftExtended::FromParts(negative, exponent + (carried ? 1 : 0), significand);
}

SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) {
    using Kind = SoftExtended::Kind;
    const bool negative = a.negative_ != b.negative_;
    if (a.IsNaN() || b.IsNaN()) return SoftExtended::NaN();
    if (a.IsInf()) return b.IsInf() ? SoftExtended::NaN() : SoftExtended::Infinity(negative);
    if (b.IsInf() || a.kind_ == Kind::Zero) {
        if (b.kind_ == Kind::Zero) return SoftExtended::NaN();  // 0 / 0
        SoftExtended zero;
        zero.negative_ = negative;
        return zero;
    }
    if (b.kind_ == Kind::Zero) return SoftExtended::Infinity(negative);

    // Long division, one quotient bit at a time: 66 bits give the 64 kept, the rounding bit and,
    // with the remainder, whether anything follows it.
    uint64_t remainder = a.significand_;
    bool carry = false;  // the remainder's 65th bit
    Wide quotient;
    for (int i = 0; i < 66; ++i) {
        const bool bit = carry || remainder >= b.significand_;
        if (bit) remainder -= b.significand_;
        quotient = ShiftLeft(quotient, 1);
        quotient.low |= bit ? 1u : 0u;
        carry = (remainder >> 63) != 0;
        remainder <<= 1;
    }
    int32_t exponent = a.exponent_ - b.exponent_;
    // 66 bits from the 2^0 place down; the first is 0 when the dividend's significand is the smaller.
    quotient = ShiftLeft(quotient, 62);
    if ((quotient.high >> 63) == 0) {
        quotient = ShiftLeft(quotient, 1);
        --exponent;
    }
    if (remainder != 0 || carry) quotient.low |= 1;
    const auto [significand, carried] = RoundToSignificand(quotient);
    return SoftExtended::FromParts(negative, exponent + (carried ? 1 : 0), significand);
}

bool operator==(const SoftExtended& a, const SoftExtended& b) {
    using Kind = SoftExtended::Kind;
    if (a.IsNaN() || b.IsNaN()) return false;
    if (a.kind_ == Kind::Zero && b.kind_ == Kind::Zero) return true;  // +0 == -0
    return a.kind_ == b.kind_ && a.negative_ == b.negative_ && a.exponent_ == b.exponent_ &&
           a.significand_ == b.significand_;
}

bool operator<(const SoftExtended& a, const SoftExtended& b) {
    using Kind = SoftExtended::Kind;
    if (a.IsNaN() || b.IsNaN()) return false;
    if (a == b) return false;
    const bool aZero = a.kind_ == Kind::Zero, bZero = b.kind_ == Kind::Zero;
    if (aZero) return !b.negative_;
    if (bZero) return a.negative_;
    if (a.negative_ != b.negative_) return a.negative_;
    // Same sign: compare magnitudes, infinity above every finite value.
    bool magnitudeLess = false;
    if (a.IsInf() || b.IsInf()) {
        magnitudeLess = !a.IsInf();
    } else if (a.exponent_ != b.exponent_) {
        magnitudeLess = a.exponent_ < b.exponent_;
    } else {
        magnitudeLess = a.significand_ < b.significand_;
    }
    return a.negative_ ? !magnitudeLess : magnitudeLess;
}

SoftExtended::operator double() const {
    const uint64_t sign = negative_ ? uint64_t{1} << 63 : 0;
    switch (kind_) {
        case Kind::Zero: return std::bit_cast<double>(sign);
        case Kind::Infinite: return std::bit_cast<double>(sign | 0x7ff0000000000000ULL);
        case Kind::NaN: return std::bit_cast<double>(0x7ff8000000000000ULL);
        case Kind::Finite: break;
    }
    if (exponent_ > 1023) return std::bit_cast<double>(sign | 0x7ff0000000000000ULL);
    if (exponent_ >= -1022) {
        // 53 bits; rounding up may carry into the exponent, and past 1023 into infinity, which the
        // encoding does by itself.
        const uint64_t kept = RoundOff(significand_, 11);
        const auto biased = static_cast<uint64_t>(exponent_ + 1023);
        return std::bit_cast<double>(sign | ((biased << 52) + kept - (uint64_t{1} << 52)));
    }
    // Subnormal: fewer bits, none below 2^-1074. A value rounded up to 2^-1022 comes out encoded
    // as the smallest normal double by the same sum.
    const int64_t count = int64_t{11} + (-1022 - int64_t{exponent_});
    const uint64_t kept = count > 64 ? 0 : RoundOff(significand_, static_cast<int>(count));
    return std::bit_cast<double>(sign | kept);
}

SoftExtended::operator int64_t() const {
    const SoftExtended whole = Trunc();
    if (whole.kind_ != Kind::Finite) return 0;
    const uint64_t magnitude = whole.significand_ >> (63 - whole.exponent_);
    return whole.negative_ ? static_cast<int64_t>(uint64_t{0} - magnitude) : static_cast<int64_t>(magnitude);
}

SoftExtended SoftExtended::Trunc() const {
    if (kind_ != Kind::Finite || exponent_ >= 63) return *this;
    SoftExtended value;
    value.negative_ = negative_;
    if (exponent_ < 0) return value;  // a signed zero
    value.kind_ = Kind::Finite;
    value.exponent_ = exponent_;
    value.significand_ = significand_ & ~((uint64_t{1} << (63 - exponent_)) - 1);
    return value;
}

SoftExtended SoftExtended::NearbyInt() const {
    if (kind_ != Kind::Finite || exponent_ >= 63) return *this;
    if (exponent_ < -1) {  // below one half
        SoftExtended zero;
        zero.negative_ = negative_;
        return zero;
    }
    SoftExtended value(negative_, RoundOff(significand_, 63 - exponent_));
    value.negative_ = negative_;  // a half rounded to 0 keeps its sign
    return value;
}

}  // namespace tuning
