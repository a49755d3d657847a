#pragma once

// Text <-> number conversions and the number formats of the tuning display.
// The decimal separator is our own setting, never the C library's global locale:
// Qt sets the process locale from the environment, and printf/strtod would follow it.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// A text that does not convert; what() is the full message (UTF-8), naming the original text.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Arithmetic that the extended-precision unit would trap: an invalid operation
// (NaN, integer truncation out of range) or an overflow when storing to a double.
class FloatingPointError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* InvalidOperationMessage = "Invalid floating point operation";
inline constexpr const char* OverflowMessage = "Floating point overflow";
inline constexpr const char* DivisionByZeroMessage = "Floating point division by zero";

// The user's decimal separator for real conversion and the general format. '.' until set.
void SetDecimalSeparator(char separator);
char DecimalSeparator();
// Reads LC_NUMERIC's separator from the environment without touching the global locale;
// falls back to '.' when it cannot be read or is not a single byte.
void InitDecimalSeparatorFromLocale();

// Leading blanks, then a signed decimal in the int32 range, or (unsigned) a hexadecimal
// number after "$", "x" or "0x" that fits 32 bits, giving that bit pattern. Nothing may follow.
int32_t StrToInt(std::string_view text);  // throws ConversionError
int32_t StrToIntDef(std::string_view text, int32_t defaultValue);
bool TryStrToInt(std::string_view text, int32_t& value);

// Blanks, sign, digits with at most one DecimalSeparator(), optional exponent, blanks;
// at least one mantissa digit. Beyond the double range fails; below it gives zero.
double StrToFloat(std::string_view text);  // throws ConversionError
bool TryStrToFloat(std::string_view text, double& value);

std::string FormatUnsigned(uint32_t value);  // "%u"
// At most 15 significant digits, fixed notation from 0.00001 up to 15 integer digits,
// scientific outside ("1E20", "1,5E-6"), trailing zeros removed, DecimalSeparator().
std::string FormatGeneral(double value);
std::string FormatFixed5(double value);  // "%.5f", always a point

// The value a field in the general format shows, read back as the user would see it: rounded to 15
// significant digits. Empty where that text is beyond the double range.
std::optional<double> AsShown(double value);
