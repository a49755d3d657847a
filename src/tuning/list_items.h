#pragma once

// The item of a list the window reports by index, as the enum of that list; and the other way round.
// Every item has the text the window shows and the key the settings file writes it by.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tuning {

// An item that means no more to the chip than its place in the list.
struct NamedItem {
    std::string_view text;
    std::string_view key;
};

// An index beyond the list is a fault of the window, not of the user.
template <typename E, typename List>
E ItemAt(const List& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        throw std::out_of_range("list index " + std::to_string(index) + " has no item");
    }
    return static_cast<E>(index);
}

template <typename List, typename E>
const auto& Of(const List& list, E item) {
    return list[static_cast<std::size_t>(item)];
}

// The settings file's names of a list's items, in the list's order.
template <typename List>
std::vector<std::string_view> KeysOf(const List& list) {
    std::vector<std::string_view> keys;
    keys.reserve(list.size());
    for (const auto& item : list) {
        keys.push_back(item.key);
    }
    return keys;
}

}  // namespace tuning
