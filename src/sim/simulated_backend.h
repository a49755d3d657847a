#pragma once

// The --port entry of the simulated chips (sim, sim:NAME): each chip the program knows is one row,
// the first of them the default. The rows come from the program's list of chips.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bus/lpt_port.h"
#include "ports/registry.h"

struct SimulatedChipRow {
    std::string name;         // after "sim:": "lc72131"
    std::string description;  // for the window's caption: "модель LC72131"
    std::function<std::unique_ptr<PortIo>()> make;
};

PortRegistry::Backend SimulatedBackend(std::vector<SimulatedChipRow> chips);
