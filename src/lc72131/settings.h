#pragma once

// What the settings file holds of the LC72131 page, in its section [lc72131]:
//   mode=FMIN|AMIN-2-40|AMIN-0.5-10  step_khz=12.5  divider=1000  entry=divider|vco|reception
//   crystal_mhz=7.2|4.5  crystal_correction=false  crystal_khz=7200  if=false  if_khz=10700
//   bo1=open|low|8hz  bo2..bo4=open|low  io1,io2=input|open|low  do_pin=open|lock|end-uc|io1|io2
//   unlock_width=off|0|0.55|1.11  dead_zone=A|B|C|D  deadlock_clear=false  gate_ms=4|8|32|64
//   reduced_sensitivity=false  monitoring=false  continuous_sending=false  if_counter=false
// A key that is missing keeps the page's start. Qt-free.

#include <array>
#include <cstdint>
#include <variant>

#include "lc72131/control_frames.h"
#include "lc72131/lists.h"
#include "lc72131/synthesizer.h"
#include "settings/key_values.h"
#include "tuning/tuner.h"

namespace lc72131 {

// The controls that feed the frames, and the rest of the page.
struct PageSettings : ControlFields {
    uint32_t divider = 1000;
    tuning::InputMode entry = tuning::InputMode::Divider;
    bool crystalCorrection = false;
    double crystalKHz = 7200;
    bool useIf = false;
    int32_t ifKHz = 10700;
    bool monitoring = false;
    bool continuousSending = false;
    bool ifCounter = false;

    bool operator==(const PageSettings&) const = default;
};

// What the page holds now. A field that holds no number (the crystal or the IF) keeps what `kept` says.
PageSettings SettingsOf(const Synthesizer& model, const PageSettings& kept);

settings::KeyValues WriteSettings(const PageSettings& page);
// The keys over `start`; the first bad value is the error.
std::variant<PageSettings, settings::SettingError> ReadSettings(const settings::KeyValues& values,
                                                                PageSettings start = {});

// Sets the model as the user would, in the page's order: mode, step, crystal, IF, divider, entry,
// pins and the rest, then monitoring, continuous sending and the IF counter through their interlocks.
void ApplySettings(Synthesizer& model, const PageSettings& page);

}  // namespace lc72131
