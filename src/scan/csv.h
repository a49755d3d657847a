#pragma once

// A band scan's points and its stations as CSV: one header line, then one line per row, fields
// separated by commas, numbers with a point whatever the locale, frequencies in kHz exact to the
// hertz. Reading back gives the same rows. Qt-free.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scan/findings.h"

namespace scan {

inline constexpr std::string_view PointsHeader = "frequency_khz,divider,locked,if_count,if_khz,deviation_khz";
inline constexpr std::string_view StationsHeader = "frequency_khz,if_count,deviation_khz";

std::string PointsCsv(const std::vector<Measurement>& points);
std::string StationsCsv(const std::vector<Station>& stations);

// The rows of a file written as above; empty with `error` naming the line of a fault.
std::optional<std::vector<Measurement>> ReadPointsCsv(std::string_view text, std::string& error);
std::optional<std::vector<Station>> ReadStationsCsv(std::string_view text, std::string& error);

}  // namespace scan
