#pragma once

// The synthesizers the program knows, one row each: its name, its simulated chip and its model with
// the bus work. A new chip is its folder, a row here and its page in the window's page factory.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bus/lpt_port.h"
#include "operation/chip_driver.h"

class PortRegistry;

struct ChipRow {
    std::string name;                  // "lc72131", also the text after "sim:"
    std::string simulatedDescription;  // the window's caption on the simulated chip
    // The simulated chip with the settings of its --port text; null with `error` set for bad ones.
    std::function<std::unique_ptr<PortIo>(std::string_view settings, std::string& error)> makeSimulated;
    std::function<std::unique_ptr<ChipDriver>()> makeDriver;
};

// In the order of the window's pages; the first is the default chip.
const std::vector<ChipRow>& ChipRows();

// One driver per row, in that order.
std::vector<std::unique_ptr<ChipDriver>> MakeChipDrivers();

// "sim" and "sim:NAME" in the --port registry: the simulated chip of every row, the first the default.
void AddSimulatedChips(PortRegistry& registry);
