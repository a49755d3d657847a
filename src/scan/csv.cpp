#include "scan/csv.h"

#include <charconv>
#include <cmath>

namespace scan {

namespace {

// Grid frequencies are multiples of 1/8 kHz and IF readings multiples of 1/64 kHz: six decimals
// write them exactly. to_chars and from_chars keep the point whatever LC_NUMERIC says.
std::string Fixed(long double value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return std::string(text, written.ptr);
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

bool Parse(std::string_view text, long double& value) {
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && stop == text.data() + text.size() && !text.empty() && std::isfinite(value);
}

bool Parse(std::string_view text, double& value) {
    long double wide = 0;
    if (!Parse(text, wide)) {
        return false;
    }
    value = static_cast<double>(wide);
    return std::isfinite(value);  // a long double beyond the double's range is no value here
}

bool Parse(std::string_view text, uint32_t& value) {
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && stop == text.data() + text.size() && !text.empty();
}

// Each data line of `text` after the header, with its line number; stops at the first fault.
template <typename Row, typename ParseRow>
std::optional<std::vector<Row>> ReadRows(std::string_view text, std::string_view vcoHeader,
                                         std::string_view receptionHeader, std::string& error, Axis* axis,
                                         ParseRow parseRow) {
    std::string_view header = vcoHeader;
    std::vector<Row> rows;
    size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        start = end + 1;
        ++number;
        if (number == 1) {
            if (line != vcoHeader && line != receptionHeader) {
                error = "line 1 is not the header " + std::string(vcoHeader) + " nor " + std::string(receptionHeader);
                return std::nullopt;
            }
            header = line;
            if (axis != nullptr) {
                *axis = line == vcoHeader ? Axis::Vco : Axis::Reception;
            }
            continue;
        }
        if (line.empty()) {
            continue;
        }
        Row row;
        if (!parseRow(Fields(line), row)) {
            error = "line " + std::to_string(number) + " is not a row of " + std::string(header);
            return std::nullopt;
        }
        rows.push_back(row);
    }
    if (number == 0) {
        error = "the file is empty";
        return std::nullopt;
    }
    return rows;
}

}  // namespace

std::string PointsCsv(const std::vector<Measurement>& points, Axis axis) {
    std::string text = std::string(axis == Axis::Vco ? PointsHeader : ReceptionPointsHeader) + "\n";
    for (const Measurement& p : points) {
        text += Fixed(p.fieldKHz) + "," + std::to_string(p.divider) + "," + (p.locked ? "1" : "0") + "," +
                std::to_string(p.ifCount) + "," + Fixed(p.ifKHz) + "," + Fixed(p.deviationKHz) + "\n";
    }
    return text;
}

std::string StationsCsv(const std::vector<Station>& stations, Axis axis) {
    std::string text = std::string(axis == Axis::Vco ? StationsHeader : ReceptionStationsHeader) + "\n";
    for (const Station& s : stations) {
        text += Fixed(s.fieldKHz) + "," + std::to_string(s.ifCount) + "," + Fixed(s.deviationKHz) + "\n";
    }
    return text;
}

std::optional<std::vector<Measurement>> ReadPointsCsv(std::string_view text, std::string& error, Axis* axis) {
    return ReadRows<Measurement>(text, PointsHeader, ReceptionPointsHeader, error, axis, [](const std::vector<std::string_view>& f, Measurement& m) {
        uint32_t locked = 0;
        return f.size() == 6 && Parse(f[0], m.fieldKHz) && Parse(f[1], m.divider) && Parse(f[2], locked) && locked <= 1 &&
               Parse(f[3], m.ifCount) && Parse(f[4], m.ifKHz) && Parse(f[5], m.deviationKHz) && (m.locked = locked == 1, true);
    });
}

std::optional<std::vector<Station>> ReadStationsCsv(std::string_view text, std::string& error, Axis* axis) {
    return ReadRows<Station>(text, StationsHeader, ReceptionStationsHeader, error, axis, [](const std::vector<std::string_view>& f, Station& s) {
        return f.size() == 3 && Parse(f[0], s.fieldKHz) && Parse(f[1], s.ifCount) && Parse(f[2], s.deviationKHz);
    });
}

}  // namespace scan
