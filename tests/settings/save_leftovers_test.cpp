#include "settings/save_leftovers.h"

#include <gtest/gtest.h>

namespace {

TEST(SaveLeftovers, AreTheSaveTemporariesOfTheFileAndNothingElse) {
    const struct {
        const char* entry;
        bool leftover;
    } cases[] = {
        {"settings.ini.dKRPjH", true},
        {"settings.ini.unsaved.QwErTy", true},
        // The name alone cannot tell a backup called so from a temporary: the lock's time decides.
        {"settings.ini.backup", true},
        {"settings.ini", false},
        {"settings.ini.unsaved", false},
        {"settings.ini.lock", false},
        {"settings.ini.dKRPj", false},
        {"settings.ini.dKRPjHx", false},
        {"settings.ini.dKR9jH", false},
        {"settings.ini.dKR-jH", false},
        {"settings.iniXdKRPjH", false},
        {"other.ini.dKRPjH", false},
        {"settings.ini.unsaved.QwErTy.AbCdEf", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(settings::IsSaveLeftover("settings.ini", c.entry), c.leftover) << c.entry;
    }
    EXPECT_FALSE(settings::IsSaveLeftover("", ".abcdef"));
}

}  // namespace
