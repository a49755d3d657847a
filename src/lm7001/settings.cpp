#include "lm7001/settings.h"

#include <string>
#include <vector>

namespace lm7001 {

namespace {

using settings::KeyValues;
using tuning::KeysOf;

const std::vector<std::string_view> InputNames = KeysOf(Inputs);
const std::vector<std::string_view> StepNames = KeysOf(References);
const std::vector<std::string_view> EntryNames = KeysOf(tuning::InputModes);
const std::vector<std::string_view> OutputNames = KeysOf(BandOutputItems);

}  // namespace

PageSettings SettingsOf(const Synthesizer& model, const PageSettings& kept) {
    PageSettings page;
    page.input = model.input;
    page.reference = model.reference;
    page.divider = model.tuner.divider;
    page.entry = model.tuner.inputMode;
    page.useIf = model.tuner.useIf;
    page.ifKHz = model.tuner.intermediateKHz.value_or(kept.ifKHz);
    page.bandOutputs = model.bandOutputs;
    page.timeBase = model.timeBase;
    page.continuousSending = model.autoSend;
    return page;
}

KeyValues WriteSettings(const PageSettings& p) {
    KeyValues values = {
        {"input", settings::ChoiceText(InputNames, p.input)},
        {"step_khz", settings::ChoiceText(StepNames, p.reference)},
        {"divider", std::to_string(p.divider)},
        {"entry", settings::ChoiceText(EntryNames, p.entry)},
        {"if", settings::BoolText(p.useIf)},
        {"if_khz", std::to_string(p.ifKHz)},
        {"time_base", settings::BoolText(p.timeBase)},
        {"continuous_sending", settings::BoolText(p.continuousSending)},
    };
    for (std::size_t pin = 0; pin < 3; ++pin) {
        values["bo" + std::to_string(pin + 1)] = settings::ChoiceText(OutputNames, p.bandOutputs[pin]);
    }
    return values;
}

std::variant<PageSettings, settings::SettingError> ReadSettings(const KeyValues& values, PageSettings start) {
    PageSettings p = start;
    settings::Reader in(values);
    in.Choice("input", InputNames, p.input);
    in.Choice("step_khz", StepNames, p.reference);
    int64_t divider = p.divider;
    in.Integer("divider", DividerLimits.divMin, DividerLimits.divMax, divider);
    p.divider = static_cast<uint32_t>(divider);
    in.Choice("entry", EntryNames, p.entry);
    in.Bool("if", p.useIf);
    int64_t intermediate = p.ifKHz;
    in.Integer("if_khz", settings::LowestIfKHz, settings::HighestIfKHz, intermediate);
    p.ifKHz = static_cast<int32_t>(intermediate);
    for (std::size_t pin = 0; pin < 3; ++pin) {
        in.Choice("bo" + std::to_string(pin + 1), OutputNames, p.bandOutputs[pin]);
    }
    in.Bool("time_base", p.timeBase);
    in.Bool("continuous_sending", p.continuousSending);
    if (in.Error()) {
        return *in.Error();
    }
    if (p.entry == tuning::InputMode::Reception && !p.useIf) {
        return settings::SettingError{"entry", "reception", "divider or vco while if is false"};
    }
    return p;
}

void ApplySettings(Synthesizer& model, const PageSettings& p) {
    model.input = p.input;
    model.SetReference(p.reference);
    model.tuner.intermediateKHz = p.ifKHz;
    model.tuner.SetUseIf(p.useIf);
    model.tuner.EnterDivider(p.divider);
    model.tuner.SetInputMode(p.entry);
    model.bandOutputs = p.bandOutputs;
    model.timeBase = p.timeBase;
    model.autoSend = p.continuousSending;
}

}  // namespace lm7001
