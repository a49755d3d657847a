#pragma once

// The synthesizers the program knows, one row each. A new chip is its folder, its page and a row here.

#include <string>
#include <vector>

class PortRegistry;
struct SimulatedChipRow;

// "sim" and "sim:NAME" in the --port registry: the simulated chip of every row, the first the default.
void AddSimulatedChips(PortRegistry& registry);
