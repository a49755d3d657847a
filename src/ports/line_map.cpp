#include "ports/line_map.h"

#include <charconv>
#include <map>
#include <vector>

namespace {

constexpr const char* StatusNames[LineMap::StatusLines] = {"busy", "ack", "pe", "slct", "error"};
constexpr const char* KnownNames = "d0..d7, busy, ack, pe, slct, error";

// The slot a port line's name stands for, or null for a name that is not a port line.
std::optional<uint32_t>* Slot(LineMap& map, std::string_view name) {
    if (name.size() == 2 && name[0] == 'd' && name[1] >= '0' && name[1] <= '7') {
        return &map.data[static_cast<std::size_t>(name[1] - '0')];
    }
    for (int i = 0; i < LineMap::StatusLines; ++i) {
        if (name == StatusNames[i]) {
            return &map.status[static_cast<std::size_t>(i)];
        }
    }
    return nullptr;
}

}  // namespace

// Built in two steps: GCC 12 warns wrongly about "d" + std::to_string() once optimised.
std::string LineMap::DataName(int bit) {
    std::string name = "d";
    name += std::to_string(bit);
    return name;
}

std::string LineMap::StatusName(int index) { return StatusNames[index]; }

std::variant<LineMap, std::string> ParseLineMap(std::string_view text, uint32_t maxLine) {
    if (text.empty()) {
        return std::string("MAP names no line (it reads like d0=17,d1=27,d2=22,ack=23)");
    }
    LineMap map;
    std::map<uint32_t, std::string> taken;  // adapter line -> the port line given it first
    while (true) {
        const auto comma = text.find(',');
        const std::string_view entry = text.substr(0, comma);
        const auto equals = entry.find('=');
        if (equals == std::string_view::npos) {
            return entry.empty() ? std::string("MAP has an empty entry")
                                 : "'" + std::string(entry) + "' in MAP is not LINE=NUMBER";
        }
        const std::string name(entry.substr(0, equals));
        const std::string_view number = entry.substr(equals + 1);
        std::optional<uint32_t>* slot = Slot(map, name);
        if (slot == nullptr) {
            return "'" + name + "' in MAP is not a port line (" + KnownNames + ")";
        }
        uint32_t line = 0;
        const auto [end, fault] = std::from_chars(number.data(), number.data() + number.size(), line);
        if (number.empty() || fault == std::errc::invalid_argument || end != number.data() + number.size()) {
            return "'" + std::string(number) + "' given for " + name + " in MAP is not a line number";
        }
        if (fault == std::errc::result_out_of_range || line > maxLine) {
            return name + "=" + std::string(number) + " in MAP: the number must be from 0 to " + std::to_string(maxLine);
        }
        if (*slot) {
            return name + " is given twice in MAP";
        }
        if (const auto other = taken.find(line); other != taken.end()) {
            return other->second + " and " + name + " both name line " + std::to_string(line) + " in MAP";
        }
        *slot = line;
        taken.emplace(line, name);
        if (comma == std::string_view::npos) {
            return map;
        }
        text.remove_prefix(comma + 1);
    }
}

std::string UnmappedWiring(const LineMap& map, const BusLines& wiring) {
    std::vector<std::string> missing;
    const std::pair<int32_t, const char*> data[] = {{wiring.ce, "CE"}, {wiring.cl, "CL"}, {wiring.di, "DI"}};
    for (const auto& [bit, role] : data) {
        if (bit >= 0 && bit < LineMap::DataLines && !map.data[static_cast<std::size_t>(bit)]) {
            missing.push_back(LineMap::DataName(bit) + " (" + role + ")");
        }
    }
    if (wiring.doIndex >= 0 && wiring.doIndex < LineMap::StatusLines && !map.status[static_cast<std::size_t>(wiring.doIndex)]) {
        missing.push_back(LineMap::StatusName(wiring.doIndex) + " (DO)");
    }
    std::string text;
    for (std::size_t i = 0; i < missing.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
    }
    return text;
}
