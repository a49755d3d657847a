#include "remote/rigctl_commands.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

namespace remote {

namespace {

// Hamlib's RIG_TARGETABLE_FREQ and RIG_TARGETABLE_MODE.
constexpr unsigned TargetableVfo = 0x1 | 0x2;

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

Outcome SetFreq(Context& c, const std::vector<std::string_view>& a) {
    const std::optional<double> hz = ParseFrequency(a[0]);
    if (!hz) {
        return Error(RigInvalid);
    }
    return c.rig.SetFrequencyHz(*hz) ? Done() : Error(RigInvalid);
}

Outcome GetFreq(Context& c, const std::vector<std::string_view>&) {
    const std::optional<int64_t> hz = c.rig.FrequencyHz();
    return hz ? Values({std::to_string(*hz)}) : Error(RigInvalid);
}

Outcome SetMode(Context& c, const std::vector<std::string_view>& a) {
    const auto mode = std::find_if(KnownModes.begin(), KnownModes.end(), [&](const ModeWidth& m) { return m.name == a[0]; });
    const std::optional<long> width = ParseInteger(a[1]);
    if (mode == KnownModes.end() || !width || *width < -1) {
        return Error(RigInvalid);
    }
    c.rig.mode = std::string(mode->name);
    if (*width == 0) {
        c.rig.passbandHz = mode->normalHz;
    } else if (*width > 0) {
        c.rig.passbandHz = *width;
    }  // -1: the passband stays
    return Done();
}

Outcome GetMode(Context& c, const std::vector<std::string_view>&) {
    return Values({c.rig.mode, std::to_string(c.rig.passbandHz)});
}

// Any VFO is the one VFO; the name chosen is reported back, as a radio shows the VFO it is on.
Outcome SetVfo(Context& c, const std::vector<std::string_view>& a) {
    if (!IsVfoName(a[0])) {
        return Error(RigInvalid);
    }
    c.vfo = std::string(a[0]);
    return Done();
}

Outcome GetVfo(Context& c, const std::vector<std::string_view>&) { return Values({c.vfo}); }

Outcome SetSplit(Context&, const std::vector<std::string_view>& a) {
    const std::optional<long> split = ParseInteger(a[0]);
    if (!split || (*split != 0 && *split != 1)) {
        return Error(RigInvalid);
    }
    return *split == 0 ? Done() : Error(RigNotAvailable);  // nothing to transmit on
}

Outcome GetSplit(Context&, const std::vector<std::string_view>&) { return Values({"0", "VFOA"}); }

Outcome SetPtt(Context&, const std::vector<std::string_view>& a) {
    const std::optional<long> ptt = ParseInteger(a[0]);
    if (!ptt || *ptt < 0 || *ptt > 3) {
        return Error(RigInvalid);
    }
    return *ptt == 0 ? Done() : Error(RigNotAvailable);  // receive only
}

Outcome GetPtt(Context&, const std::vector<std::string_view>&) { return Values({"0"}); }

// The answer a receiver that is always on, never locked, gives to a switch it does not have: the state
// it is in is accepted, another one is not available.
template <long Only>
Outcome OnlyState(Context&, const std::vector<std::string_view>& a) {
    const std::optional<long> state = ParseInteger(a[0]);
    if (!state) {
        return Error(RigInvalid);
    }
    return *state == Only ? Done() : Error(RigNotAvailable);
}

Outcome GetPowerstat(Context&, const std::vector<std::string_view>&) { return Values({"1"}); }

Outcome GetLockMode(Context&, const std::vector<std::string_view>&) { return Values({"0"}); }

// Any VFO option is taken; the answer to \chk_vfo stays 0, so clients go on naming no VFO. A client
// that names one all the same is understood.
Outcome SetVfoOpt(Context&, const std::vector<std::string_view>& a) {
    return ParseInteger(a[0]) ? Done() : Error(RigInvalid);
}

Outcome ChkVfo(Context&, const std::vector<std::string_view>&) { return Values({"0"}); }

// Every VFO answers with the chip's frequency and the mode last set; there is no split and no
// satellite mode.
Outcome GetVfoInfo(Context& c, const std::vector<std::string_view>& a) {
    const std::optional<int64_t> hz = c.rig.FrequencyHz();
    if (!IsVfoName(a[0]) || !hz) {
        return Error(RigInvalid);
    }
    return Values({std::to_string(*hz), c.rig.mode, std::to_string(c.rig.passbandHz), "0", "0"});
}

// rigctld's layout (Hamlib 4.5): both VFOs, split and satellite mode, who answers, the layout's
// version, then the chip's own fields, and the CRC of everything above it; a blank line ends it.
Outcome GetRigInfo(Context& c, const std::vector<std::string_view>&) {
    const std::optional<int64_t> hz = c.rig.FrequencyHz();
    if (!hz) {
        return Error(RigInvalid);
    }
    const std::string tuning = " Freq=" + std::to_string(*hz) + " Mode=" + c.rig.mode +
                               " Width=" + std::to_string(c.rig.passbandHz);
    std::string text = "VFO=VFOA" + tuning + " RX=1 TX=1\n";
    text += "VFO=VFOB" + tuning + " RX=0 TX=0\n";
    text += "Split=0 SatMode=0\nRig=lptsynth\nApp=lptsynth\nVersion=20210506 1.0.0\n";
    if (const std::optional<Rig::Signal> signal = c.rig.LastSignal()) {
        text += "Lock=" + std::to_string(signal->locked ? 1 : 0) + " IFCount=" + std::to_string(signal->ifCount) + "\n";
    }
    char crc[32];
    std::snprintf(crc, sizeof crc, "CRC=0x%08x\n", static_cast<unsigned>(Crc32(text)));
    return {RigOk, {}, text + crc + "\n", false};
}

Outcome GetDcd(Context& c, const std::vector<std::string_view>&) { return Values({c.rig.StationHeard() ? "1" : "0"}); }

// Protocol 1: the positional lines of a Hamlib 4 rigctld, then its settings as key=value, then
// "done". One receive range (exactly what F takes; none while it takes nothing), nothing to
// transmit, no PTT, one VFO that answers as A and B: its frequency and mode can be set and read
// through any VFO name, so Hamlib asks for them without switching VFOs.
Outcome DumpState(Context& c, const std::vector<std::string_view>&) {
    const std::optional<Rig::Range> range = c.rig.CurrentRange();
    const std::string mode = Hex(ModeWfm);
    std::string text = "1\n2\n0\n";  // protocol, the NET rigctl model, region
    if (range) {
        // Start, end, modes, low and high power, VFOs A and B, antenna.
        text += Hz(range->lowHz) + " " + Hz(range->highHz) + " " + mode + " -1 -1 0x3 0x0\n";
    }
    text += "0 0 0 0 0 0 0\n";                                     // no more receive ranges
    text += "0 0 0 0 0 0 0\n";                                     // no transmit range
    text += mode + " " + std::to_string(range ? range->stepHz : 0) + "\n0 0\n";  // the tuning step
    text += mode + " " + std::to_string(c.rig.passbandHz) + "\n0 0\n";  // the passband
    text += "0\n0\n0\n0\n";                                        // no RIT, XIT, IF shift, announcements
    text += "\n\n";                                                // no preamplifier, no attenuator
    text += "0x0\n0x0\n0x0\n0x0\n0x0\n0x0\n";                      // no functions, levels or parameters
    text += "vfo_ops=0x0\nptt_type=0x0\ntargetable_vfo=" + Hex(TargetableVfo) + "\nhas_set_vfo=0\nhas_get_vfo=0\n";
    text += "timeout=1000\nrig_model=2\ndone\n";
    return {RigOk, {}, text, false};
}

Outcome DumpCaps(Context&, const std::vector<std::string_view>&) {
    std::string text = "Caps dump for model: 2\n";
    text += "Model name:\tlptsynth\nMfg name:\tlptsynth\nBackend status:\tStable\nRig type:\tReceiver\n";
    text += "Can set Frequency:\tY\nCan get Frequency:\tY\nCan set Mode:\tY\nCan get Mode:\tY\n";
    text += "Can set VFO:\tN\nCan get VFO:\tN\nCan set PTT:\tN\nCan get PTT:\tY\nCan get DCD:\tY\n";
    text += "Can set Power Stat:\tN\nCan get Power Stat:\tY\nCan send Morse:\tN\nCan send Voice:\tN\n";
    return {RigOk, {}, text, false};
}

Outcome Quit(Context&, const std::vector<std::string_view>&) { return {RigOk, {}, {}, true}; }

}  // namespace

bool IsVfoName(std::string_view word) {
    for (std::string_view name : {"VFOA", "VFOB", "VFOC", "currVFO", "VFO", "MEM", "Main", "Sub", "TX", "RX",
                                  "MainA", "MainB", "SubA", "SubB", "None"}) {
        if (word == name) {
            return true;
        }
    }
    return false;
}

const std::vector<Command>& Commands() {
    static const std::vector<Command> table = {
        {.shortName = 'F', .longName = "set_freq", .inputs = {"Frequency"}, .reportsSuccess = true, .takesVfo = true,
         .help = "tune to the nearest frequency the page in front can (Hz), through any VFO",
         .run = SetFreq},
        {.shortName = 'f', .longName = "get_freq", .outputs = {"Frequency"}, .takesVfo = true,
         .help = "the frequency of the page in front (Hz)",
         .run = GetFreq},
        {.shortName = 'M', .longName = "set_mode", .inputs = {"Mode", "Passband"},
         .reportsSuccess = true, .takesVfo = true,
         .help = "keep a mode and passband to report back",
         .run = SetMode},
        {.shortName = 'm', .longName = "get_mode", .outputs = {"Mode", "Passband"}, .takesVfo = true,
         .help = "the mode and passband last set (WFM at start)",
         .run = GetMode},
        {.shortName = 'V', .longName = "set_vfo", .inputs = {"VFO"}, .reportsSuccess = true,
         .help = "any VFO: all of them are the one VFO",
         .run = SetVfo},
        {.shortName = 'v', .longName = "get_vfo", .outputs = {"VFO"},
         .help = "the VFO last chosen (VFOA at first)",
         .run = GetVfo},
        {.shortName = 'S', .longName = "set_split_vfo", .inputs = {"Split", "TX VFO"},
         .reportsSuccess = true, .takesVfo = true,
         .help = "split off (receive only)",
         .run = SetSplit},
        {.shortName = 's', .longName = "get_split_vfo", .outputs = {"Split", "TX VFO"}, .takesVfo = true,
         .help = "0 and VFOA",
         .run = GetSplit},
        {.shortName = 'T', .longName = "set_ptt", .inputs = {"PTT"}, .reportsSuccess = true, .takesVfo = true,
         .help = "PTT off (receive only)",
         .run = SetPtt},
        {.shortName = 't', .longName = "get_ptt", .outputs = {"PTT"}, .takesVfo = true,
         .help = "0",
         .run = GetPtt},
        {.longName = "get_dcd", .outputs = {"DCD"}, .takesVfo = true,
         .help = "1 while the IF counter hears a station where the LC72131 is tuned, else 0",
         .run = GetDcd},
        {.longName = "get_vfo_info", .inputs = {"VFO"}, .outputs = {"Freq", "Mode", "Width", "Split", "SatMode"},
         .help = "frequency, mode, passband, split and satellite mode of any VFO",
         .run = GetVfoInfo},
        {.longName = "get_rig_info",
         .help = "both VFOs, split, the LC72131's lock and IF count (Lock=, IFCount=), CRC",
         .run = GetRigInfo},
        {.longName = "set_powerstat", .inputs = {"Power Status"}, .reportsSuccess = true,
         .help = "power on (always on)",
         .run = OnlyState<1>},
        {.longName = "get_powerstat", .outputs = {"Power Status"}, .valuesEndLines = true,
         .help = "1",
         .run = GetPowerstat},
        {.longName = "set_lock_mode", .inputs = {"Locked"}, .reportsSuccess = true,
         .help = "unlocked (never locked)",
         .run = OnlyState<0>},
        {.longName = "get_lock_mode", .outputs = {"Locked"}, .reportsSuccess = true, .valuesEndLines = true,
         .help = "0",
         .run = GetLockMode},
        {.longName = "set_vfo_opt", .inputs = {"Status"}, .reportsSuccess = true,
         .help = "taken; VFOs need not be named",
         .run = SetVfoOpt},
        {.longName = "chk_vfo", .outputs = {"ChkVFO"},
         .help = "0: commands need name no VFO",
         .run = ChkVfo},
        {.longName = "dump_state",
         .help = "range, step and capabilities, protocol 1",
         .run = DumpState},
        {.shortName = '1', .longName = "dump_caps", .reportsSuccess = true,
         .help = "what the rig can do, a line each",
         .run = DumpCaps},
        {.shortName = 'q', .longName = "quit", .reportsSuccess = true,
         .help = "end the connection (also Q)",
         .run = Quit},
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

uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1u) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
    }
    return ~crc;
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
