// The LC72131 page's section of the settings file: every key written is read back equal, a bad value
// names its key and what is allowed, and the model set from a section holds what it says.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <variant>

#include "lc72131/settings.h"

namespace {

using namespace lc72131;
using ::testing::HasSubstr;

// Every key away from the start.
PageSettings Changed() {
    PageSettings p;
    p.mode = Mode::AmHigh;
    p.step = Step::k3_125;
    p.divider = 4321;
    p.entry = tuning::InputMode::Reception;
    p.crystal = Crystal::Xtal4_5MHz;
    p.crystalCorrection = true;
    p.crystalKHz = 4501.25;
    p.useIf = true;
    p.ifKHz = -455;
    p.bo = {OutputPin::TimeBase8Hz, OutputPin::Low, OutputPin::Open, OutputPin::Low};
    p.io = {IoPin::Low, IoPin::Open};
    p.doFunction = DoFunction::Io2;
    p.unlockWidth = UnlockWidth::Ms1_11;
    p.deadZone = DeadZone::D;
    p.deadlockClear = true;
    p.gateTime = GateTime::Ms8;
    p.reducedSensitivity = true;
    p.monitoring = true;
    p.continuousSending = true;
    p.ifCounter = true;
    return p;
}

TEST(Lc72131Settings, EveryKeyWrittenIsReadBackEqual) {
    for (const PageSettings& written : {PageSettings{}, Changed()}) {
        const auto read = ReadSettings(WriteSettings(written));
        ASSERT_TRUE(std::holds_alternative<PageSettings>(read));
        EXPECT_EQ(std::get<PageSettings>(read), written);
    }
    EXPECT_EQ(WriteSettings(Changed()).size(), 24u) << "a key for every setting of the page";
}

TEST(Lc72131Settings, ABadValueNamesItsKeyAndWhatIsAllowed) {
    const struct {
        const char* key;
        const char* value;
        const char* allowed;
    } cases[] = {
        {"mode", "FM", "FMIN, AMIN-2-40 or AMIN-0.5-10"},
        {"step_khz", "12,5", "12.5"},
        {"divider", "100", "from 272 to 65535"},
        {"divider", "4000x", "a whole number"},
        {"crystal_khz", "7200,5", "with a point"},
        {"if", "yes", "true or false"},
        {"if_khz", "1000000", "from -99999 to 999999"},
        {"bo2", "8hz", "open or low"},
        {"unlock_width", "0.55ms", "off, 0, 0.55 or 1.11"},
        {"gate_ms", "16", "4, 8, 32 or 64"},
    };
    for (const auto& c : cases) {
        const auto read = ReadSettings({{c.key, c.value}});
        ASSERT_TRUE(std::holds_alternative<settings::SettingError>(read)) << c.key << "=" << c.value;
        const auto& error = std::get<settings::SettingError>(read);
        EXPECT_EQ(error.key, c.key);
        EXPECT_EQ(error.value, c.value);
        EXPECT_THAT(error.allowed, HasSubstr(c.allowed)) << c.key;
    }
    const auto reception = ReadSettings({{"entry", "reception"}, {"if", "false"}});
    EXPECT_TRUE(std::holds_alternative<settings::SettingError>(reception)) << "reception entry needs the IF option";
    const auto amLow = ReadSettings({{"mode", "AMIN-0.5-10"}, {"divider", "5000"}});
    EXPECT_TRUE(std::holds_alternative<settings::SettingError>(amLow)) << "the divider within the mode's limits";
}

TEST(Lc72131Settings, TheModelSetFromASectionHoldsWhatItSays) {
    Synthesizer model;
    ApplySettings(model, Changed());
    EXPECT_EQ(SettingsOf(model, {}), Changed());
    EXPECT_TRUE(model.options.savedMonitorOn) << "monitoring was on before continuous sending";
    EXPECT_TRUE(model.options.savedAutoSend) << "continuous sending was on before the IF counter";
    EXPECT_EQ(model.In1(0) & 0xFFFFu, 4321u);
}

TEST(Lc72131Settings, AFieldThatHoldsNoNumberKeepsTheValueBefore) {
    Synthesizer model;
    model.tuner.intermediateKHz.reset();
    model.crystalKHz.reset();
    PageSettings kept;
    kept.ifKHz = 455;
    kept.crystalKHz = 7201;
    const PageSettings saved = SettingsOf(model, kept);
    EXPECT_EQ(saved.ifKHz, 455);
    EXPECT_EQ(saved.crystalKHz, 7201);
}

}  // namespace
