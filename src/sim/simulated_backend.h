#pragma once

// The --port entry of the simulated chips (sim, sim:NAME, sim:NAME:SETTINGS, sim:SETTINGS): each chip
// the program knows is one row, the first of them the default. The rows come from the program's list
// of chips; SETTINGS, if any, go to the chip's maker, which refuses those it does not take.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bus/lpt_port.h"
#include "ports/registry.h"

struct SimulatedChipRow {
    std::string name;         // after "sim:": "lc72131"
    std::string description;  // for the window's caption: "модель LC72131"
    // The chip with SETTINGS ("" for none); null with `error` set when it does not take them.
    std::function<std::unique_ptr<PortIo>(std::string_view settings, std::string& error)> make;
};

PortRegistry::Backend SimulatedBackend(std::vector<SimulatedChipRow> chips);

// The chip's name and its settings in the text after "sim:"; the name is empty for the default chip.
struct SimulatedChipText {
    std::string_view name;
    std::string_view settings;
};
SimulatedChipText SplitSimulatedChipText(std::string_view args);
