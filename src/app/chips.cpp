#include "app/chips.h"

#include <memory>

#include "lc72131/simulated_chip.h"
#include "lm7001/simulated_chip.h"
#include "ports/registry.h"
#include "sim/simulated_backend.h"

void AddSimulatedChips(PortRegistry& registry) {
    registry.Add(SimulatedBackend({
        {"lc72131", "модель LC72131", [] { return std::make_unique<lc72131::SimulatedChip>(); }},
        {"lm7001", "модель LM7001", [] { return std::make_unique<lm7001::SimulatedChip>(); }},
    }));
}
