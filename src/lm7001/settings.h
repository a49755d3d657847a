#pragma once

// What the settings file holds of the LM7001 page, in its section [lm7001]:
//   input=FM|AM  step_khz=100|50|25  divider=1107  entry=divider|vco|reception  if=false
//   if_khz=10700  bo1..bo3=open|low  time_base=false  continuous_sending=false
// A key that is missing keeps the page's start. Qt-free.

#include <array>
#include <cstdint>
#include <variant>

#include "lm7001/lists.h"
#include "lm7001/synthesizer.h"
#include "settings/key_values.h"
#include "tuning/tuner.h"

namespace lm7001 {

struct PageSettings {
    Input input = Input::Fm;
    Reference reference = Reference::k100;
    uint32_t divider = 1107;
    tuning::InputMode entry = tuning::InputMode::Divider;
    bool useIf = false;
    int32_t ifKHz = 10700;
    std::array<BandOutput, 3> bandOutputs{};
    bool timeBase = false;
    bool continuousSending = false;

    bool operator==(const PageSettings&) const = default;
};

// What the page holds now; an IF field that holds no number keeps what `kept` says.
PageSettings SettingsOf(const Synthesizer& model, const PageSettings& kept);
settings::KeyValues WriteSettings(const PageSettings& page);
std::variant<PageSettings, settings::SettingError> ReadSettings(const settings::KeyValues& values,
                                                                PageSettings start = {});
// Sets the model as the user would: input, reference, IF, divider, entry, outputs, sending.
void ApplySettings(Synthesizer& model, const PageSettings& page);

}  // namespace lm7001
