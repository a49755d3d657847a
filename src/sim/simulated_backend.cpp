#include "sim/simulated_backend.h"

#include <memory>

#include "i18n/translate.h"

namespace {

const SimulatedChipRow* Find(const std::vector<SimulatedChipRow>& chips, std::string_view name) {
    if (name.empty()) {
        return chips.empty() ? nullptr : &chips.front();
    }
    for (const SimulatedChipRow& chip : chips) {
        if (chip.name == name) {
            return &chip;
        }
    }
    return nullptr;
}

std::string Names(const std::vector<SimulatedChipRow>& chips, std::string_view separator) {
    std::string names;
    for (const SimulatedChipRow& chip : chips) {
        names += (names.empty() ? "" : std::string(separator)) + chip.name;
    }
    return names;
}

}  // namespace

PortRegistry::Backend SimulatedBackend(std::vector<SimulatedChipRow> chips) {
    auto shared = std::make_shared<const std::vector<SimulatedChipRow>>(std::move(chips));
    std::string forms = "sim";
    for (const SimulatedChipRow& chip : *shared) {
        forms += (chip.name == shared->front().name ? "[:" : "|:") + chip.name;
    }
    forms += shared->empty() ? "" : "]";
    auto check = [shared](std::string_view args) -> std::string {
        if (Find(*shared, args) != nullptr) {
            return {};
        }
        return "unknown simulated chip '" + std::string(args) + "' (known: " + Names(*shared, ", ") + ")";
    };
    auto open = [shared](std::string_view args) {
        PortOpening opening;
        const SimulatedChipRow* chip = Find(*shared, args);
        opening.port = chip->make();
        opening.description = i18n::Tr("chips", chip->description.c_str());  // marked where the chips are listed
        return opening;
    };
    return {"sim", forms, check, open};
}
