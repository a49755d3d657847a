#pragma once

// The item of a list the window reports by index, as the enum of that list; and the other way round.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace tuning {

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

}  // namespace tuning
