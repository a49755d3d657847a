#include "lc72131/settings.h"

#include <string>
#include <vector>

namespace lc72131 {

namespace {

using settings::KeyValues;
using tuning::KeysOf;

const std::vector<std::string_view> ModeNames = KeysOf(Modes);
const std::vector<std::string_view> StepNames = KeysOf(Steps);
const std::vector<std::string_view> CrystalNames = KeysOf(Crystals);
const std::vector<std::string_view> Bo1Names = KeysOf(Bo1Items);
const std::vector<std::string_view> BoNames = KeysOf(BoItems);
const std::vector<std::string_view> IoNames = KeysOf(IoItems);
const std::vector<std::string_view> DoNames = KeysOf(DoFunctions);
const std::vector<std::string_view> UnlockNames = KeysOf(UnlockWidths);
const std::vector<std::string_view> DeadZoneNames = KeysOf(DeadZones);
const std::vector<std::string_view> GateNames = KeysOf(GateTimes);
const std::vector<std::string_view> EntryNames = KeysOf(tuning::InputModes);

}  // namespace

PageSettings SettingsOf(const Synthesizer& model, const PageSettings& kept) {
    PageSettings page;
    static_cast<ControlFields&>(page) = model;
    page.divider = model.tuner.divider;
    page.entry = model.tuner.inputMode;
    page.crystalCorrection = model.useCrystal;
    page.crystalKHz = model.crystalKHz.value_or(kept.crystalKHz);
    page.useIf = model.tuner.useIf;
    page.ifKHz = model.tuner.intermediateKHz.value_or(kept.ifKHz);
    page.monitoring = model.options.monitor;
    page.continuousSending = model.options.autoSend;
    page.ifCounter = model.options.ifCounter;
    return page;
}

KeyValues WriteSettings(const PageSettings& p) {
    using settings::BoolText;
    KeyValues values = {
        {"mode", settings::ChoiceText(ModeNames, p.mode)},
        {"step_khz", settings::ChoiceText(StepNames, p.step)},
        {"divider", std::to_string(p.divider)},
        {"entry", settings::ChoiceText(EntryNames, p.entry)},
        {"crystal_mhz", settings::ChoiceText(CrystalNames, p.crystal)},
        {"crystal_correction", BoolText(p.crystalCorrection)},
        {"crystal_khz", settings::RealText(p.crystalKHz)},
        {"if", BoolText(p.useIf)},
        {"if_khz", std::to_string(p.ifKHz)},
        {"bo1", settings::ChoiceText(Bo1Names, p.bo[0])},
        {"io1", settings::ChoiceText(IoNames, p.io[0])},
        {"io2", settings::ChoiceText(IoNames, p.io[1])},
        {"do_pin", settings::ChoiceText(DoNames, p.doFunction)},
        {"unlock_width", settings::ChoiceText(UnlockNames, p.unlockWidth)},
        {"dead_zone", settings::ChoiceText(DeadZoneNames, p.deadZone)},
        {"deadlock_clear", BoolText(p.deadlockClear)},
        {"gate_ms", settings::ChoiceText(GateNames, p.gateTime)},
        {"reduced_sensitivity", BoolText(p.reducedSensitivity)},
        {"monitoring", BoolText(p.monitoring)},
        {"continuous_sending", BoolText(p.continuousSending)},
        {"if_counter", BoolText(p.ifCounter)},
    };
    for (std::size_t pin = 1; pin < 4; ++pin) {
        values["bo" + std::to_string(pin + 1)] = settings::ChoiceText(BoNames, p.bo[pin]);
    }
    return values;
}

std::variant<PageSettings, settings::SettingError> ReadSettings(const KeyValues& values, PageSettings start) {
    PageSettings p = start;
    settings::Reader in(values);
    in.Choice("mode", ModeNames, p.mode);
    in.Choice("step_khz", StepNames, p.step);
    in.Choice("entry", EntryNames, p.entry);
    in.Choice("crystal_mhz", CrystalNames, p.crystal);
    in.Bool("crystal_correction", p.crystalCorrection);
    in.Real("crystal_khz", 0, 1e9, p.crystalKHz);
    in.Bool("if", p.useIf);
    int64_t intermediate = p.ifKHz;
    in.Integer("if_khz", settings::LowestIfKHz, settings::HighestIfKHz, intermediate);
    p.ifKHz = static_cast<int32_t>(intermediate);
    in.Choice("bo1", Bo1Names, p.bo[0]);
    for (std::size_t pin = 1; pin < 4; ++pin) {
        in.Choice("bo" + std::to_string(pin + 1), BoNames, p.bo[pin]);
    }
    in.Choice("io1", IoNames, p.io[0]);
    in.Choice("io2", IoNames, p.io[1]);
    in.Choice("do_pin", DoNames, p.doFunction);
    in.Choice("unlock_width", UnlockNames, p.unlockWidth);
    in.Choice("dead_zone", DeadZoneNames, p.deadZone);
    in.Bool("deadlock_clear", p.deadlockClear);
    in.Choice("gate_ms", GateNames, p.gateTime);
    in.Bool("reduced_sensitivity", p.reducedSensitivity);
    in.Bool("monitoring", p.monitoring);
    in.Bool("continuous_sending", p.continuousSending);
    in.Bool("if_counter", p.ifCounter);
    // The divider within the limits of the mode read above.
    const tuning::DividerLimits limits = Of(Modes, p.mode).limits;
    int64_t divider = p.divider;
    in.Integer("divider", limits.divMin, limits.divMax, divider);
    p.divider = static_cast<uint32_t>(divider);
    if (in.Error()) {
        return *in.Error();
    }
    if (values.count("divider") == 0 && !tuning::WithinLimits(p.divider, limits)) {
        p.divider = tuning::ClampToLimits(p.divider, limits);
    }
    if (p.entry == tuning::InputMode::Reception && !p.useIf) {
        return settings::SettingError{"entry", "reception", "divider or vco while if is false"};
    }
    return p;
}

void ApplySettings(Synthesizer& model, const PageSettings& p) {
    model.SetMode(p.mode);
    model.SetStep(p.step);
    static_cast<ControlFields&>(model) = p;  // the crystal, the pins and the rest
    model.crystalKHz = p.crystalKHz;
    model.useCrystal = p.crystalCorrection;
    model.tuner.intermediateKHz = p.ifKHz;
    model.tuner.SetUseIf(p.useIf);
    model.tuner.EnterDivider(p.divider);
    model.tuner.SetInputMode(p.entry);
    if (!model.options.MonitorLocked()) {
        model.options.SetMonitor(p.monitoring);
    }
    if (!model.options.AutoSendLocked()) {
        model.options.SetAutoSend(p.continuousSending);
    }
    model.options.SetIfCounter(p.ifCounter);
}

}  // namespace lc72131
