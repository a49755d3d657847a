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

SimulatedChipText SplitSimulatedChipText(std::string_view args) {
    const size_t colon = args.find(':');
    const std::string_view first = args.substr(0, colon);
    if (first.find('=') != std::string_view::npos) {
        return {{}, args};  // settings for the default chip
    }
    return {first, colon == std::string_view::npos ? std::string_view() : args.substr(colon + 1)};
}

PortRegistry::Backend SimulatedBackend(std::vector<SimulatedChipRow> chips) {
    auto shared = std::make_shared<const std::vector<SimulatedChipRow>>(std::move(chips));
    std::string forms = "sim";
    for (const SimulatedChipRow& chip : *shared) {
        forms += (chip.name == shared->front().name ? "[:" : "|:") + chip.name;
    }
    forms += shared->empty() ? "" : "][:SETTINGS]";
    auto check = [shared](std::string_view args) -> std::string {
        const SimulatedChipText text = SplitSimulatedChipText(args);
        const SimulatedChipRow* chip = Find(*shared, text.name);
        if (chip == nullptr) {
            return "unknown simulated chip '" + std::string(text.name) + "' (known: " + Names(*shared, ", ") + ")";
        }
        std::string error;
        if (!chip->make(text.settings, error)) {
            return "sim:" + chip->name + ": " + error;
        }
        return {};
    };
    auto open = [shared](std::string_view args) {
        PortOpening opening;
        const SimulatedChipText text = SplitSimulatedChipText(args);
        const SimulatedChipRow* chip = Find(*shared, text.name);
        std::string error;
        opening.port = chip->make(text.settings, error);
        opening.description = i18n::Tr("chips", chip->description.c_str());  // marked where the chips are listed
        return opening;
    };
    return {"sim", forms, check, open};
}
