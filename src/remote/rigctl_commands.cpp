#include "remote/rigctl_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace remote {

namespace {

Outcome Error(int error) { return {error, {}, {}, false}; }
Outcome Done() { return {}; }
Outcome Values(std::vector<std::string> values) { return {RigOk, std::move(values), {}, false}; }

// A frequency as rigctld reads one: blanks, a sign, digits with a fraction (a point, or the comma a
// program in a comma locale writes), an exponent. Nothing else may follow.
std::optional<double> ParseFrequency(std::string_view text) {
    std::string plain(text);
    std::replace(plain.begin(), plain.end(), ',', '.');
    const bool hex = plain.find_first_of("xXpP") != std::string::npos;
    char* end = nullptr;
    const double value = std::strtod(plain.c_str(), &end);
    if (hex || end == plain.c_str() || *end != '\0' || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<long> ParseInteger(std::string_view text) {
    const std::string plain(text);
    char* end = nullptr;
    const long value = std::strtol(plain.c_str(), &end, 10);
    if (end == plain.c_str() || *end != '\0') {
        return std::nullopt;
    }
    return value;
}

// The synthesizer has one VFO; a client may call it by any of the names that mean the one in use.
bool IsTheVfo(std::string_view name) {
    for (std::string_view vfo : {"VFOA", "currVFO", "VFO", "Main", "MainA", "RX", "None"}) {
        if (name == vfo) {
            return true;
        }
    }
    return false;
}

struct ModeWidth {
    std::string_view name;
    int64_t normalHz;  // what a width of 0 asks for
};

// Hamlib's mode names (rig_parse_mode) with a usual passband each.
constexpr std::array<ModeWidth, 16> KnownModes = {{
    {"WFM", 200000}, {"FM", 15000}, {"FMN", 10000}, {"AM", 8000}, {"AMN", 6000}, {"SAM", 8000},
    {"USB", 2400}, {"LSB", 2400}, {"CW", 500}, {"CWR", 500}, {"RTTY", 500}, {"RTTYR", 500},
    {"PKTUSB", 2400}, {"PKTLSB", 2400}, {"PKTFM", 15000}, {"DSB", 6000},
}};

std::string Hz(int64_t hz) { return std::to_string(hz) + ".000000"; }

std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

Outcome SetFreq(Rig& rig, const std::vector<std::string_view>& a) {
    const std::optional<double> hz = ParseFrequency(a[0]);
    if (!hz) {
        return Error(RigInvalid);
    }
    return rig.SetFrequencyHz(*hz) ? Done() : Error(RigInvalid);
}

Outcome GetFreq(Rig& rig, const std::vector<std::string_view>&) {
    const std::optional<int64_t> hz = rig.FrequencyHz();
    return hz ? Values({std::to_string(*hz)}) : Error(RigInvalid);
}

Outcome SetMode(Rig& rig, const std::vector<std::string_view>& a) {
    const auto mode = std::find_if(KnownModes.begin(), KnownModes.end(), [&](const ModeWidth& m) { return m.name == a[0]; });
    const std::optional<long> width = ParseInteger(a[1]);
    if (mode == KnownModes.end() || !width || *width < -1) {
        return Error(RigInvalid);
    }
    rig.mode = std::string(mode->name);
    if (*width == 0) {
        rig.passbandHz = mode->normalHz;
    } else if (*width > 0) {
        rig.passbandHz = *width;
    }  // -1: the passband stays
    return Done();
}

Outcome GetMode(Rig& rig, const std::vector<std::string_view>&) {
    return Values({rig.mode, std::to_string(rig.passbandHz)});
}

Outcome SetVfo(Rig&, const std::vector<std::string_view>& a) { return IsTheVfo(a[0]) ? Done() : Error(RigInvalid); }

Outcome GetVfo(Rig&, const std::vector<std::string_view>&) { return Values({"VFOA"}); }

Outcome SetSplit(Rig&, const std::vector<std::string_view>& a) {
    const std::optional<long> split = ParseInteger(a[0]);
    if (!split || (*split != 0 && *split != 1)) {
        return Error(RigInvalid);
    }
    return *split == 0 ? Done() : Error(RigNotAvailable);  // nothing to transmit on
}

Outcome GetSplit(Rig&, const std::vector<std::string_view>&) { return Values({"0", "VFOA"}); }

Outcome SetPtt(Rig&, const std::vector<std::string_view>& a) {
    const std::optional<long> ptt = ParseInteger(a[0]);
    if (!ptt || *ptt < 0 || *ptt > 3) {
        return Error(RigInvalid);
    }
    return *ptt == 0 ? Done() : Error(RigNotAvailable);  // receive only
}

Outcome GetPtt(Rig&, const std::vector<std::string_view>&) { return Values({"0"}); }

// The answer a receiver that is always on, never locked, gives to a switch it does not have: the state
// it is in is accepted, another one is not available.
template <long Only>
Outcome OnlyState(Rig&, const std::vector<std::string_view>& a) {
    const std::optional<long> state = ParseInteger(a[0]);
    if (!state) {
        return Error(RigInvalid);
    }
    return *state == Only ? Done() : Error(RigNotAvailable);
}

Outcome GetPowerstat(Rig&, const std::vector<std::string_view>&) { return Values({"1"}); }

Outcome GetLockMode(Rig&, const std::vector<std::string_view>&) { return Values({"0"}); }

// Any VFO option is taken; the answer to \chk_vfo stays 0, so clients go on naming no VFO.
Outcome SetVfoOpt(Rig&, const std::vector<std::string_view>& a) {
    return ParseInteger(a[0]) ? Done() : Error(RigInvalid);
}

Outcome ChkVfo(Rig&, const std::vector<std::string_view>&) { return Values({"0"}); }

// Protocol 1: the positional lines of a Hamlib 4 rigctld, then its settings as key=value, then
// "done". One receive range (the one the page can tune), nothing to transmit, no PTT, one VFO.
Outcome DumpState(Rig& rig, const std::vector<std::string_view>&) {
    const Rig::Range range = rig.CurrentRange();
    const std::string mode = Hex(ModeWfm);
    std::string text = "1\n2\n0\n";  // protocol, the NET rigctl model, region
    // Start, end, modes, low and high power, VFOs A and B (as a one-VFO rig reports them), antenna.
    text += Hz(range.lowHz) + " " + Hz(range.highHz) + " " + mode + " -1 -1 0x3 0x0\n";
    text += "0 0 0 0 0 0 0\n";                                     // no more receive ranges
    text += "0 0 0 0 0 0 0\n";                                     // no transmit range
    text += mode + " " + std::to_string(range.stepHz) + "\n0 0\n";  // the tuning step
    text += mode + " " + std::to_string(rig.passbandHz) + "\n0 0\n";  // the passband
    text += "0\n0\n0\n0\n";                                        // no RIT, XIT, IF shift, announcements
    text += "\n\n";                                                // no preamplifier, no attenuator
    text += "0x0\n0x0\n0x0\n0x0\n0x0\n0x0\n";                      // no functions, levels or parameters
    text += "vfo_ops=0x0\nptt_type=0x0\ntargetable_vfo=0x0\nhas_set_vfo=0\nhas_get_vfo=0\n";
    text += "timeout=1000\nrig_model=2\ndone\n";
    return {RigOk, {}, text, false};
}

Outcome DumpCaps(Rig&, const std::vector<std::string_view>&) {
    std::string text = "Caps dump for model: 2\n";
    text += "Model name:\tlptsynth\nMfg name:\tlptsynth\nBackend status:\tStable\nRig type:\tReceiver\n";
    text += "Can set Frequency:\tY\nCan get Frequency:\tY\nCan set Mode:\tY\nCan get Mode:\tY\n";
    text += "Can set VFO:\tN\nCan get VFO:\tN\nCan set PTT:\tN\nCan get PTT:\tY\n";
    text += "Can set Power Stat:\tN\nCan get Power Stat:\tY\nCan send Morse:\tN\nCan send Voice:\tN\n";
    return {RigOk, {}, text, false};
}

Outcome Quit(Rig&, const std::vector<std::string_view>&) { return {RigOk, {}, {}, true}; }

}  // namespace

const std::vector<Command>& Commands() {
    static const std::vector<Command> table = {
        {'F', "set_freq", {"Frequency"}, {}, true, true,
         "tune to the nearest frequency the page in front can (Hz)", SetFreq},
        {'f', "get_freq", {}, {"Frequency"}, false, true, "the frequency of the page in front (Hz)", GetFreq},
        {'M', "set_mode", {"Mode", "Passband"}, {}, true, true, "keep a mode and passband to report back", SetMode},
        {'m', "get_mode", {}, {"Mode", "Passband"}, false, true, "the mode and passband last set (WFM at start)",
         GetMode},
        {'V', "set_vfo", {"VFO"}, {}, true, false, "VFOA, the one VFO", SetVfo},
        {'v', "get_vfo", {}, {"VFO"}, false, false, "VFOA", GetVfo},
        {'S', "set_split_vfo", {"Split", "TX VFO"}, {}, true, true, "split off (receive only)", SetSplit},
        {'s', "get_split_vfo", {}, {"Split", "TX VFO"}, false, true, "0 and VFOA", GetSplit},
        {'T', "set_ptt", {"PTT"}, {}, true, true, "PTT off (receive only)", SetPtt},
        {'t', "get_ptt", {}, {"PTT"}, false, true, "0", GetPtt},
        {'\0', "set_powerstat", {"Power Status"}, {}, true, false, "power on (always on)", OnlyState<1>},
        {'\0', "get_powerstat", {}, {"Power Status"}, false, false, "1", GetPowerstat},
        {'\0', "set_lock_mode", {"Locked"}, {}, true, false, "unlocked (never locked)", OnlyState<0>},
        {'\0', "get_lock_mode", {}, {"Locked"}, true, false, "0", GetLockMode},
        {'\0', "set_vfo_opt", {"Status"}, {}, true, false, "taken; VFOs are still not named", SetVfoOpt},
        {'\0', "chk_vfo", {}, {"ChkVFO"}, false, false, "0: commands name no VFO", ChkVfo},
        {'\0', "dump_state", {}, {}, false, false, "range, step and capabilities, protocol 1", DumpState},
        {'1', "dump_caps", {}, {}, true, false, "what the rig can do, a line each", DumpCaps},
        {'q', "quit", {}, {}, true, false, "end the connection (also Q)", Quit},
    };
    return table;
}

const Command* FindShortCommand(char name) {
    if (name == 'Q') {
        name = 'q';
    }
    for (const Command& command : Commands()) {
        if (command.shortName != '\0' && command.shortName == name) {
            return &command;
        }
    }
    return nullptr;
}

const Command* FindLongCommand(std::string_view name) {
    for (const Command& command : Commands()) {
        if (command.longName == name) {
            return &command;
        }
    }
    return nullptr;
}

namespace {

std::string Upper(std::string_view text) {
    std::string upper;
    for (char c : text) {
        upper += c == ' ' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

std::string Synopsis(const Command& command) {
    std::string text;
    if (command.shortName != '\0') {
        text += std::string(1, command.shortName) + ", ";
    }
    text += "\\" + std::string(command.longName);
    for (std::string_view input : command.inputs) {
        text += " " + Upper(input);
    }
    return text;
}

}  // namespace

std::string CommandHelp() {
    std::string text;
    for (const Command& command : Commands()) {
        std::string line = "  " + Synopsis(command);
        line.resize(std::max<std::size_t>(line.size() + 1, 34), ' ');
        text += line + std::string(command.help) + "\n";
    }
    return text;
}

std::string CommandManual() {
    std::string text;
    for (const Command& command : Commands()) {
        std::string synopsis;
        for (char c : Synopsis(command)) {
            synopsis += c == '\\' ? std::string("\\e") : std::string(1, c);
        }
        text += ".TP\n.B " + synopsis + "\n" + std::string(command.help) + "\n";
    }
    return text;
}

}  // namespace remote
