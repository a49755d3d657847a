// The sections of the settings file for the whole program: the wiring, the page in front, one
// section per chip; unknown sections and keys are refused, and a run without a window takes them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "lc72131/driver.h"
#include "lm7001/driver.h"
#include "operation/station.h"

namespace {

using ::testing::HasSubstr;

Station TwoChips() {
    std::vector<std::unique_ptr<ChipDriver>> chips;
    chips.push_back(std::make_unique<lc72131::Driver>());
    chips.push_back(std::make_unique<lm7001::Driver>());
    return Station(std::move(chips));
}

TEST(StationSettings, WhatIsSavedIsCheckedGoodAndLoadsBackEqual) {
    Station saved = TwoChips();
    saved.wiring = {5, 6, 7, 3};
    saved.Find("lc72131")->Tuning().divider = 4000;
    saved.Find("lm7001")->Tuning().divider = 981;
    const SettingsSections sections = saved.SaveSettings("lm7001");
    EXPECT_FALSE(saved.CheckSettings(sections));

    Station loaded = TwoChips();
    loaded.LoadSettings(sections);
    EXPECT_EQ(loaded.Front().Name(), "lm7001");
    EXPECT_EQ(loaded.wiring.ce, 5);
    EXPECT_EQ(loaded.wiring.doIndex, 3);
    EXPECT_EQ(loaded.SaveSettings("lm7001"), sections);
}

TEST(StationSettings, UnknownSectionsKeysAndBadValuesAreRefused) {
    const Station station = TwoChips();
    const struct {
        SettingsSections sections;
        SettingsProblem::Kind kind;
        const char* section;
        const char* allowed;
    } cases[] = {
        {{{"radio", {{"a", "b"}}}}, SettingsProblem::Kind::UnknownSection, "radio", "wiring, window, lc72131 or lm7001"},
        {{{"lc72131", {{"modes", "FMIN"}}}}, SettingsProblem::Kind::UnknownKey, "lc72131", "mode"},
        {{{"wiring", {{"ce", "D8"}}}}, SettingsProblem::Kind::BadValue, "wiring", "D7"},
        {{{"wiring", {{"ce", "D1"}}}}, SettingsProblem::Kind::BadValue, "wiring", "three different lines"},
        {{{"window", {{"page", "LM7001"}}}}, SettingsProblem::Kind::BadValue, "window", "lc72131, lm7001 or settings"},
        {{{"lm7001", {{"divider", "20000"}}}}, SettingsProblem::Kind::BadValue, "lm7001", "16383"},
    };
    for (const auto& c : cases) {
        const std::optional<SettingsProblem> problem = station.CheckSettings(c.sections);
        ASSERT_TRUE(problem) << c.section;
        EXPECT_EQ(problem->kind, c.kind) << c.section;
        EXPECT_EQ(problem->section, c.section);
        EXPECT_THAT(problem->error.allowed, HasSubstr(c.allowed)) << c.section;
    }
}

TEST(StationSettings, WithoutAWindowTheSettingsPageLeavesTheFirstChipInFront) {
    Station station = TwoChips();
    station.SetFront(1);
    station.LoadSettings({{"window", {{"page", "settings"}}}});
    EXPECT_EQ(station.Front().Name(), "lm7001") << "a page that is no chip's changes nothing";
    Station fresh = TwoChips();
    fresh.LoadSettings({{"window", {{"page", "settings"}}}});
    EXPECT_EQ(fresh.Front().Name(), "lc72131");
}

}  // namespace
