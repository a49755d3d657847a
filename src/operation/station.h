#pragma once

// The synthesizers the program drives, the wiring of the port they share, and the one whose page is
// in front (the one the 100 ms tick and remote programs work on); and all of it as the sections of the
// settings file: [wiring], [window] page=NAME, and one section per chip. Qt-free.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bus/bus_script.h"
#include "operation/chip_driver.h"
#include "settings/key_values.h"

using SettingsSections = settings::Sections;

struct SettingsProblem {
    enum class Kind { BadValue, UnknownKey, UnknownSection };
    Kind kind;
    std::string section;
    settings::SettingError error;  // allowed: the values, the keys, or the sections
};

class Station {
public:
    // The page in front when it is none of the chips'.
    static constexpr std::string_view SettingsPage = "settings";

    explicit Station(std::vector<std::unique_ptr<ChipDriver>> chips);

    const std::vector<std::unique_ptr<ChipDriver>>& Chips() const { return chips_; }
    ChipDriver* Find(std::string_view name) const;
    ChipDriver& Front() const { return *chips_.at(front_); }
    void SetFront(std::size_t index) { front_ = index; }
    std::size_t FrontIndex() const { return front_; }

    BusLines wiring{0, 1, 2, 1};

    // Every section, with `page` as the page in front ("settings" or a chip's name).
    SettingsSections SaveSettings(std::string_view page);
    // The first bad key of the sections, or an unknown section or key.
    std::optional<SettingsProblem> CheckSettings(const SettingsSections& sections) const;
    // The page the sections put in front: a chip's name, "settings", or empty when they say none.
    static std::string PageOf(const SettingsSections& sections);
    // Without a window: the wiring, the chip in front (the first while the settings page was), and
    // every chip's model as the user would set it.
    void LoadSettings(const SettingsSections& sections);

private:
    std::vector<std::unique_ptr<ChipDriver>> chips_;
    std::size_t front_ = 0;
};
