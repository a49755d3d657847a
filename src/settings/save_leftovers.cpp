#include "settings/save_leftovers.h"

#include <algorithm>
#include <string>

namespace settings {

namespace {

bool IsTemporaryOf(std::string_view saved, std::string_view entry) {
    constexpr std::size_t Letters = 6;
    if (entry.size() != saved.size() + 1 + Letters || entry.substr(0, saved.size()) != saved ||
        entry[saved.size()] != '.') {
        return false;
    }
    const std::string_view tail = entry.substr(saved.size() + 1);
    return std::all_of(tail.begin(), tail.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

}  // namespace

bool IsSaveLeftover(std::string_view file, std::string_view entry) {
    if (file.empty()) {
        return false;
    }
    return IsTemporaryOf(file, entry) || IsTemporaryOf(std::string(file) + ".unsaved", entry);
}

}  // namespace settings
