#include "operation/station.h"

#include "settings/wiring.h"

namespace {

constexpr std::string_view WiringSection = "wiring";
constexpr std::string_view WindowSection = "window";

// Keys a section knows: those it writes.
std::optional<std::string> UnknownKey(const settings::KeyValues& values, const settings::KeyValues& known) {
    for (const auto& [key, value] : values) {
        if (known.count(key) == 0) {
            return key;
        }
    }
    return std::nullopt;
}

std::string KnownKeys(const settings::KeyValues& known) {
    std::vector<std::string_view> names;
    for (const auto& [key, value] : known) {
        names.push_back(key);
    }
    return settings::Alternatives(names);
}

}  // namespace

Station::Station(std::vector<std::unique_ptr<ChipDriver>> chips) : chips_(std::move(chips)) {}

ChipDriver* Station::Find(std::string_view name) const {
    for (const auto& chip : chips_) {
        if (chip->Name() == name) {
            return chip.get();
        }
    }
    return nullptr;
}

SettingsSections Station::SaveSettings(std::string_view page) {
    SettingsSections sections;
    sections[std::string(WiringSection)] = settings::WriteWiring(wiring);
    sections[std::string(WindowSection)] = {{"page", std::string(page)}};
    for (const auto& chip : chips_) {
        sections[std::string(chip->Name())] = chip->SaveSettings();
    }
    return sections;
}

std::optional<SettingsProblem> Station::CheckSettings(const SettingsSections& sections) const {
    std::vector<std::string_view> pages;
    for (const auto& chip : chips_) {
        pages.push_back(chip->Name());
    }
    pages.push_back(SettingsPage);
    for (const auto& [section, values] : sections) {
        std::optional<settings::SettingError> error;
        settings::KeyValues known;
        if (section == WiringSection) {
            BusLines lines = wiring;
            error = settings::ReadWiring(values, lines);
            known = settings::WriteWiring(wiring);
        } else if (section == WindowSection) {
            int index = 0;
            settings::Reader reader(values);
            reader.ChoiceIndex("page", pages, index);
            error = reader.Error();
            known = {{"page", ""}};
        } else if (const ChipDriver* chip = Find(section)) {
            error = chip->CheckSettings(values);
            known = chip->SaveSettings();
        } else {
            std::vector<std::string_view> names = {WiringSection, WindowSection};
            for (const auto& driver : chips_) {
                names.push_back(driver->Name());
            }
            return SettingsProblem{SettingsProblem::Kind::UnknownSection, section, {"", "", settings::Alternatives(names)}};
        }
        if (const std::optional<std::string> unknown = UnknownKey(values, known)) {
            return SettingsProblem{SettingsProblem::Kind::UnknownKey, section, {*unknown, values.at(*unknown), KnownKeys(known)}};
        }
        if (error) {
            return SettingsProblem{SettingsProblem::Kind::BadValue, section, *error};
        }
    }
    return std::nullopt;
}

std::string Station::PageOf(const SettingsSections& sections) {
    const auto window = sections.find(WindowSection);
    if (window == sections.end()) {
        return {};
    }
    const auto page = window->second.find("page");
    return page == window->second.end() ? std::string() : page->second;
}

void Station::LoadSettings(const SettingsSections& sections) {
    if (const auto found = sections.find(WiringSection); found != sections.end()) {
        settings::ReadWiring(found->second, wiring);
    }
    for (std::size_t i = 0; i < chips_.size(); ++i) {
        if (chips_[i]->Name() == PageOf(sections)) {
            front_ = i;
        }
        if (const auto found = sections.find(chips_[i]->Name()); found != sections.end()) {
            chips_[i]->LoadSettings(found->second);
        }
    }
}
