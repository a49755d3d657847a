// The LM7001 page's section of the settings file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <variant>

#include "lm7001/settings.h"

namespace {

using namespace lm7001;
using ::testing::HasSubstr;

PageSettings Changed() {
    PageSettings p;
    p.input = Input::Am;
    p.reference = Reference::k25;
    p.divider = 16383;
    p.entry = tuning::InputMode::Vco;
    p.useIf = true;
    p.ifKHz = 450;
    p.bandOutputs = {BandOutput::Low, BandOutput::Open, BandOutput::Low};
    p.timeBase = true;
    p.continuousSending = true;
    return p;
}

TEST(Lm7001Settings, EveryKeyWrittenIsReadBackEqualAndSetsTheModel) {
    for (const PageSettings& written : {PageSettings{}, Changed()}) {
        const auto read = ReadSettings(WriteSettings(written));
        ASSERT_TRUE(std::holds_alternative<PageSettings>(read));
        EXPECT_EQ(std::get<PageSettings>(read), written);
        Synthesizer model;
        ApplySettings(model, written);
        EXPECT_EQ(SettingsOf(model, {}), written);
    }
}

TEST(Lm7001Settings, ABadValueNamesItsKeyAndWhatIsAllowed) {
    for (const auto& [key, value, allowed] : {std::tuple{"input", "SW", "FM or AM"}, std::tuple{"step_khz", "12.5", "100, 50 or 25"},
                                             std::tuple{"divider", "0", "from 1 to 16383"}}) {
        const auto read = ReadSettings({{key, value}});
        ASSERT_TRUE(std::holds_alternative<settings::SettingError>(read)) << key;
        EXPECT_THAT(std::get<settings::SettingError>(read).allowed, HasSubstr(allowed));
    }
}

}  // namespace
