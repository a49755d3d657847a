#pragma once

// A band scan's points and its stations as CSV: one header line, whose first field names the
// frequency (vco_khz or reception_khz), then one line per row, fields separated by commas, numbers
// with a point whatever the locale, frequencies in kHz exact to the hertz. Reading back gives the
// same rows and the axis. Qt-free.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scan/findings.h"

namespace scan {

inline constexpr std::string_view PointsHeader = "vco_khz,divider,locked,if_count,if_khz,deviation_khz";
inline constexpr std::string_view ReceptionPointsHeader = "reception_khz,divider,locked,if_count,if_khz,deviation_khz";
inline constexpr std::string_view StationsHeader = "vco_khz,if_count,deviation_khz";
inline constexpr std::string_view ReceptionStationsHeader = "reception_khz,if_count,deviation_khz";

std::string PointsCsv(const std::vector<Measurement>& points, Axis axis = Axis::Vco);
std::string StationsCsv(const std::vector<Station>& stations, Axis axis = Axis::Vco);

// The rows of a file written as above, and its axis when asked; empty with `error` naming the line
// of a fault.
std::optional<std::vector<Measurement>> ReadPointsCsv(std::string_view text, std::string& error, Axis* axis = nullptr);
std::optional<std::vector<Station>> ReadStationsCsv(std::string_view text, std::string& error, Axis* axis = nullptr);

}  // namespace scan
