#pragma once

// The settings of one part of the program (a chip's page, the wiring) as the settings file holds
// them: readable keys, each with a text value. Reading a value checks it against what it may be and
// says, when it is bad, which key it is and what is allowed. Qt-free.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace settings {

using KeyValues = std::map<std::string, std::string, std::less<>>;
// A settings file's sections by name: [wiring], [window], one per chip.
using Sections = std::map<std::string, KeyValues, std::less<>>;

struct SettingError {
    std::string key;      // within its section: "mode"
    std::string value;    // as it stands in the file
    std::string allowed;  // "FMIN, AMIN-2-40 or AMIN-0.5-10"
};

// Reads the keys that are there into what the caller gives (a key that is missing leaves it as it is);
// the first bad value is kept as the error.
class Reader {
public:
    explicit Reader(const KeyValues& values) : values_(values) {}

    // One of `names`, as the index into them.
    template <typename E>
    void Choice(std::string_view key, const std::vector<std::string_view>& names, E& out) {
        int index = static_cast<int>(out);
        ChoiceIndex(key, names, index);
        out = static_cast<E>(index);
    }
    void ChoiceIndex(std::string_view key, const std::vector<std::string_view>& names, int& out);
    void Bool(std::string_view key, bool& out);
    void Integer(std::string_view key, int64_t low, int64_t high, int64_t& out);
    void Real(std::string_view key, double low, double high, double& out);

    const std::optional<SettingError>& Error() const { return error_; }

private:
    const std::string* Find(std::string_view key) const;
    void Fail(std::string_view key, const std::string& value, std::string allowed);

    const KeyValues& values_;
    std::optional<SettingError> error_;
};

// The name a choice is written by: its item's place in `names`.
template <typename E>
std::string ChoiceText(const std::vector<std::string_view>& names, E item) {
    return std::string(names.at(static_cast<std::size_t>(item)));
}

// Why a page's settings could not be read, if they could not.
template <typename Page>
std::optional<SettingError> ErrorOf(const std::variant<Page, SettingError>& read) {
    if (const auto* error = std::get_if<SettingError>(&read)) {
        return *error;
    }
    return std::nullopt;
}

// The range of the pages' IF field: a sign or a digit, then five digits.
inline constexpr int64_t LowestIfKHz = -99999;
inline constexpr int64_t HighestIfKHz = 999999;

std::string BoolText(bool value);
// A real number as the file writes it: a point, no exponent, no trailing zeros.
std::string RealText(double value);
// "a, b or c".
std::string Alternatives(const std::vector<std::string_view>& names);

}  // namespace settings
