#include "tuning/number_text.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <langinfo.h>
#include <locale.h>
#include <optional>

namespace {

char decimalSeparator = '.';

constexpr char Blank = ' ';

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

size_t SkipBlanks(std::string_view text, size_t pos) {
    while (pos < text.size() && text[pos] == Blank) ++pos;
    return pos;
}

size_t SkipDigits(std::string_view text, size_t pos) {
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    return pos;
}

std::optional<int32_t> ParseHex(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    uint32_t value = 0;
    for (char c : digits) {
        const int d = HexValue(c);
        if (d < 0 || value > 0x0FFFFFFFu) return std::nullopt;
        value = (value << 4) | static_cast<uint32_t>(d);
    }
    return static_cast<int32_t>(value);  // the 32-bit pattern, so "$FFFFFFFF" is -1
}

std::optional<int32_t> ParseInt(std::string_view text) {
    const std::string_view rest = text.substr(SkipBlanks(text, 0));
    if (rest.empty()) return std::nullopt;

    if (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X') return ParseHex(rest.substr(1));
    if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) return ParseHex(rest.substr(2));

    size_t pos = 0;
    const bool negative = rest[0] == '-';
    if (rest[0] == '-' || rest[0] == '+') ++pos;
    if (pos == rest.size()) return std::nullopt;

    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    int64_t magnitude = 0;
    for (; pos < rest.size(); ++pos) {
        if (!IsDigit(rest[pos])) return std::nullopt;
        magnitude = magnitude * 10 + (rest[pos] - '0');
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

// The pieces of a real number's text once its shape has been checked.
struct RealText {
    bool negative = false;
    std::string_view intDigits;
    std::string_view fracDigits;
    bool expNegative = false;
    std::string_view expDigits;
};

std::optional<RealText> SplitReal(std::string_view text, char separator) {
    RealText real;
    size_t pos = SkipBlanks(text, 0);
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        real.negative = text[pos] == '-';
        ++pos;
    }
    size_t end = SkipDigits(text, pos);
    real.intDigits = text.substr(pos, end - pos);
    pos = end;
    if (pos < text.size() && text[pos] == separator) {
        end = SkipDigits(text, ++pos);
        real.fracDigits = text.substr(pos, end - pos);
        pos = end;
    }
    if (real.intDigits.empty() && real.fracDigits.empty()) return std::nullopt;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
            real.expNegative = text[pos] == '-';
            ++pos;
        }
        end = SkipDigits(text, pos);
        real.expDigits = text.substr(pos, end - pos);
        if (real.expDigits.empty()) return std::nullopt;
        pos = end;
    }
    if (SkipBlanks(text, pos) != text.size()) return std::nullopt;
    return real;
}

// Decimal exponent of the leading non-zero digit, saturated far beyond any double.
// Only its sign matters: it tells an overflow from an underflow.
int64_t LeadingDigitExponent(const RealText& real) {
    constexpr int64_t Saturation = 1'000'000'000;
    int64_t exponent = 0;
    for (char c : real.expDigits) {
        exponent = std::min(exponent * 10 + (c - '0'), Saturation);
    }
    if (real.expNegative) exponent = -exponent;

    const size_t firstInt = real.intDigits.find_first_not_of('0');
    if (firstInt != std::string_view::npos) {
        return exponent + static_cast<int64_t>(real.intDigits.size() - firstInt) - 1;
    }
    const size_t firstFrac = real.fracDigits.find_first_not_of('0');
    return exponent - static_cast<int64_t>(firstFrac) - 1;
}

std::optional<double> ParseReal(std::string_view text) {
    const std::optional<RealText> real = SplitReal(text, decimalSeparator);
    if (!real) return std::nullopt;

    // from_chars reads the C form only: rebuild the checked text with a point.
    std::string plain;
    plain.reserve(text.size() + 3);
    if (real->negative) plain += '-';
    plain += real->intDigits.empty() ? std::string_view("0") : real->intDigits;
    plain += '.';
    plain += real->fracDigits;
    if (!real->expDigits.empty()) {
        plain += real->expNegative ? "e-" : "e";
        plain += real->expDigits;
    }

    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if (LeadingDigitExponent(*real) > 0) return std::nullopt;  // beyond the double range
        return real->negative ? -0.0 : 0.0;                        // below it: gradual underflow to zero
    }
    if (ec != std::errc() || ptr != plain.data() + plain.size()) return std::nullopt;
    return value;
}

std::string Quoted(std::string_view text, const char* what) {
    std::string message = "'";
    message += text;
    message += "' is not a valid ";
    message += what;
    return message;
}

}  // namespace

void SetDecimalSeparator(char separator) {
    decimalSeparator = separator;
}

char DecimalSeparator() {
    return decimalSeparator;
}

void InitDecimalSeparatorFromLocale() {
    char separator = '.';
    if (locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr))) {
        const char* radix = nl_langinfo_l(RADIXCHAR, numeric);
        if (radix != nullptr && radix[0] != '\0' && radix[1] == '\0') separator = radix[0];
        freelocale(numeric);
    }
    SetDecimalSeparator(separator);
}

int32_t StrToInt(std::string_view text) {
    if (const std::optional<int32_t> value = ParseInt(text)) return *value;
    throw ConversionError(Quoted(text, "integer value"));
}

int32_t StrToIntDef(std::string_view text, int32_t defaultValue) {
    return ParseInt(text).value_or(defaultValue);
}

bool TryStrToInt(std::string_view text, int32_t& value) {
    const std::optional<int32_t> parsed = ParseInt(text);
    if (parsed) value = *parsed;
    return parsed.has_value();
}

double StrToFloat(std::string_view text) {
    if (const std::optional<double> value = ParseReal(text)) return *value;
    throw ConversionError(Quoted(text, "floating point value"));
}

bool TryStrToFloat(std::string_view text, double& value) {
    const std::optional<double> parsed = ParseReal(text);
    if (parsed) value = *parsed;
    return parsed.has_value();
}

std::string FormatUnsigned(uint32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatGeneral(double value) {
    constexpr int Precision = 15;
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == 0.0) return "0";

    // Correctly rounded to 15 significant digits: "-d.dddddddddddddde+XX".
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, Precision - 1).ptr;
    const std::string_view sci(buffer, static_cast<size_t>(end - buffer));
    const bool negative = sci[0] == '-';
    const size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos)) {
        if (IsDigit(c)) digits += c;
    }
    const std::string_view expText = sci.substr(ePos + 1);
    int exponent = 0;
    std::from_chars(expText.data() + (expText[0] == '+' ? 1 : 0), expText.data() + expText.size(), exponent);
    digits.erase(digits.find_last_not_of('0') + 1);

    const char separator = decimalSeparator;
    std::string text = negative ? "-" : "";
    if (exponent >= -5 && exponent < Precision) {
        if (exponent < 0) {
            text += '0';
            text += separator;
            text.append(static_cast<size_t>(-exponent - 1), '0');
            text += digits;
        } else {
            const size_t intCount = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= intCount) {
                text += digits;
                text.append(intCount - digits.size(), '0');
            } else {
                text.append(digits, 0, intCount);
                text += separator;
                text.append(digits, intCount);
            }
        }
        return text;
    }
    text += digits[0];
    if (digits.size() > 1) {
        text += separator;
        text.append(digits, 1);
    }
    text += 'E';
    text += std::to_string(exponent);  // no '+', no leading zeros
    return text;
}

std::optional<double> AsShown(double value) { return ParseReal(FormatGeneral(value)); }

std::string FormatFixed5(double value) {
    char buffer[400];  // up to 309 integer digits, sign, point, five decimals
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 5);
    return std::string(buffer, result.ptr);
}
