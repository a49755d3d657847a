#pragma once

// The MAP of an adapter's --port form: which of the adapter's own lines (GPIO line offsets, FTDI pin
// numbers) stand for the parallel port's data lines d0..d7 and status lines busy, ack, pe, slct, error.
// Parsed when the command line is checked, where a fault is a command-line error, and again when the
// device is opened; GpioPort and FtdiPort take the parsed map.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "bus/bus_script.h"

struct LineMap {
    static constexpr int DataLines = 8;
    static constexpr int StatusLines = 5;  // index 0..4 is status bit 7..3, as in GetLptStatusLine

    std::array<std::optional<uint32_t>, DataLines> data;
    std::array<std::optional<uint32_t>, StatusLines> status;

    // "d0" .. "d7"; "busy", "ack", "pe", "slct", "error".
    static std::string DataName(int bit);
    static std::string StatusName(int index);
};

// "d0=17,d1=27,d2=22,ack=23": at least one entry, each port line once, each adapter line once, numbers
// from 0 to maxLine. Otherwise the text says what is wrong.
std::variant<LineMap, std::string> ParseLineMap(std::string_view text, uint32_t maxLine);

// The lines the wiring uses (CE, CL and DI on data lines, DO on a status line) that `map` leaves
// unmapped, as "d2 (DI) and ack (DO)"; empty when every one is mapped.
std::string UnmappedWiring(const LineMap& map, const BusLines& wiring);
