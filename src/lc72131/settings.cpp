#include "lc72131/settings.h"

#include <string>
#include <vector>

namespace lc72131 {

namespace {

using settings::KeyValues;

const std::vector<std::string_view> ModeNames = {"FMIN", "AMIN-2-40", "AMIN-0.5-10"};
const std::vector<std::string_view> StepNames = {"100", "50", "25", "15", "12.5", "10", "9", "6.25", "5", "3.125", "3", "1"};
const std::vector<std::string_view> EntryNames = {"divider", "vco", "reception"};
const std::vector<std::string_view> CrystalNames = {"4.5", "7.2"};
const std::vector<std::string_view> Bo1Names = {"open", "low", "8hz"};
const std::vector<std::string_view> BoNames = {"open", "low"};
const std::vector<std::string_view> IoNames = {"input", "open", "low"};
const std::vector<std::string_view> DoNames = {"open", "lock", "end-uc", "io1", "io2"};
const std::vector<std::string_view> UnlockNames = {"off", "0", "0.55", "1.11"};  // the phase error in µs
const std::vector<std::string_view> DeadZoneNames = {"A", "B", "C", "D"};
const std::vector<std::string_view> GateNames = {"4", "8", "32", "64"};

}  // namespace

PageSettings SettingsOf(const Synthesizer& model, const PageSettings& kept) {
    PageSettings page;
    page.mode = model.mode;
    page.step = model.step;
    page.divider = model.tuner.divider;
    page.entry = model.tuner.inputMode;
    page.crystal = model.crystal;
    page.crystalCorrection = model.useCrystal;
    page.crystalKHz = model.crystalKHz.value_or(kept.crystalKHz);
    page.useIf = model.tuner.useIf;
    page.ifKHz = model.tuner.intermediateKHz.value_or(kept.ifKHz);
    page.bo = model.bo;
    page.io = model.io;
    page.doFunction = model.doFunction;
    page.unlockWidth = model.unlockWidth;
    page.deadZone = model.deadZone;
    page.deadlockClear = model.deadlockClear;
    page.gateTime = model.gateTime;
    page.reducedSensitivity = model.reducedSensitivity;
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
    model.crystal = p.crystal;
    model.crystalKHz = p.crystalKHz;
    model.useCrystal = p.crystalCorrection;
    model.tuner.intermediateKHz = p.ifKHz;
    model.tuner.SetUseIf(p.useIf);
    model.tuner.EnterDivider(p.divider);
    model.tuner.SetInputMode(p.entry);
    model.bo = p.bo;
    model.io = p.io;
    model.doFunction = p.doFunction;
    model.unlockWidth = p.unlockWidth;
    model.deadZone = p.deadZone;
    model.deadlockClear = p.deadlockClear;
    model.gateTime = p.gateTime;
    model.reducedSensitivity = p.reducedSensitivity;
    if (!model.options.MonitorLocked()) {
        model.options.SetMonitor(p.monitoring);
    }
    if (!model.options.AutoSendLocked()) {
        model.options.SetAutoSend(p.continuousSending);
    }
    model.options.SetIfCounter(p.ifCounter);
}

}  // namespace lc72131
