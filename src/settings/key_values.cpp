#include "settings/key_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace settings {

const std::string* Reader::Find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

void Reader::Fail(std::string_view key, const std::string& value, std::string allowed) {
    if (!error_) {
        error_ = SettingError{std::string(key), value, std::move(allowed)};
    }
}

void Reader::ChoiceIndex(std::string_view key, const std::vector<std::string_view>& names, int& out) {
    const std::string* value = Find(key);
    if (value == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (*value == names[i]) {
            out = static_cast<int>(i);
            return;
        }
    }
    Fail(key, *value, Alternatives(names));
}

void Reader::Bool(std::string_view key, bool& out) {
    const std::string* value = Find(key);
    if (value == nullptr) {
        return;
    }
    if (*value == "true" || *value == "false") {
        out = *value == "true";
        return;
    }
    Fail(key, *value, "true or false");
}

void Reader::Integer(std::string_view key, int64_t low, int64_t high, int64_t& out) {
    const std::string* value = Find(key);
    if (value == nullptr) {
        return;
    }
    int64_t number = 0;
    const char* end = value->data() + value->size();
    const auto [stop, error] = std::from_chars(value->data(), end, number);
    if (error == std::errc() && stop == end && number >= low && number <= high) {
        out = number;
        return;
    }
    Fail(key, *value, "a whole number from " + std::to_string(low) + " to " + std::to_string(high));
}

void Reader::Real(std::string_view key, double low, double high, double& out) {
    const std::string* value = Find(key);
    if (value == nullptr) {
        return;
    }
    double number = 0;
    const char* end = value->data() + value->size();
    const auto [stop, error] = std::from_chars(value->data(), end, number);
    if (error == std::errc() && stop == end && std::isfinite(number) && number >= low && number <= high) {
        out = number;
        return;
    }
    Fail(key, *value, "a number from " + RealText(low) + " to " + RealText(high) + ", with a point for a fraction");
}

std::string BoolText(bool value) { return value ? "true" : "false"; }

std::string RealText(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    std::string written(text, result.ptr);
    if (written.find('.') != std::string::npos) {
        written.erase(written.find_last_not_of('0') + 1);
        if (written.back() == '.') {
            written.pop_back();
        }
    }
    return written;
}

std::string Alternatives(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += i + 1 == names.size() ? " or " : ", ";
        }
        text += names[i];
    }
    return text;
}

}  // namespace settings
