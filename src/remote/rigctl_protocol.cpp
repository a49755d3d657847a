#include "remote/rigctl_protocol.h"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <vector>

namespace remote {

namespace {

std::string Report(int error) { return "RPRT " + std::to_string(error == 0 ? 0 : -error) + "\n"; }

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) {
            ++pos;
        }
        const std::size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') {
            ++pos;
        }
        if (pos > start) {
            words.push_back(line.substr(start, pos - start));
        }
    }
    return words;
}

// A VFO name in front of the value ("F VFOA 14074000", as some clients send it).
bool IsVfoName(std::string_view word) {
    for (std::string_view name : {"VFOA", "VFOB", "VFOC", "currVFO", "VFO", "MEM", "Main", "Sub", "TX", "RX",
                                  "MainA", "MainB", "SubA", "SubB", "None"}) {
        if (word == name) {
            return true;
        }
    }
    return false;
}

std::optional<double> ParseHz(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string Hz(int64_t hz) { return std::to_string(hz) + ".000000"; }

std::string DumpState(Rig& rig) {
    const Rig::Range range = rig.CurrentRange();
    char mode[16];
    std::snprintf(mode, sizeof mode, "0x%x", ModeWfm);
    std::string text = "0\n2\n2\n";  // protocol 0, the NET rigctl model, ITU region
    // One receive range in this mode: start, end, modes, low and high power, VFO A, antenna 1.
    text += Hz(range.lowHz) + " " + Hz(range.highHz) + " " + mode + " -1 -1 0x1 0x1\n";
    text += "0 0 0 0 0 0 0\n";  // no more receive ranges
    text += "0 0 0 0 0 0 0\n";  // no transmit range
    text += std::string(mode) + " " + std::to_string(range.stepHz) + "\n0 0\n";  // the tuning step
    text += std::string(mode) + " " + std::to_string(WfmPassbandHz) + "\n0 0\n";  // the passband
    text += "0\n0\n0\n0\n";       // no RIT, XIT, IF shift, announcements
    text += "\n\n";               // no preamplifier, no attenuator
    text += "0x0\n0x0\n0x0\n0x0\n0x0\n0x0\n";  // no functions, levels or parameters
    return text;
}

}  // namespace

Reply Respond(std::string_view line, Rig& rig) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.remove_suffix(1);
    }
    std::vector<std::string_view> words = Words(line);
    if (words.empty()) {
        return {};
    }
    const std::string_view command = words.front();
    words.erase(words.begin());
    const auto is = [&](std::string_view shortName, std::string_view longName) {
        return command == shortName || command == longName;
    };

    if (is("q", "\\quit") || command == "Q") {
        return {"", true};
    }
    if (command == "\\chk_vfo") {
        return {"0\n"};
    }
    if (command == "\\dump_state") {
        return {DumpState(rig)};
    }
    if (is("v", "\\get_vfo")) {
        return {"VFOA\n"};
    }
    if (is("V", "\\set_vfo")) {
        return {Report(words.size() == 1 ? RigOk : RigInvalid)};
    }
    if (is("s", "\\get_split_vfo")) {
        return {"0\nVFOA\n"};
    }
    if (command == "\\get_powerstat") {
        return {"1\n"};
    }
    if (command == "\\get_lock_mode") {
        return {"0\n"};
    }
    if (is("f", "\\get_freq")) {
        const std::optional<int64_t> hz = rig.FrequencyHz();
        return {hz ? std::to_string(*hz) + "\n" : Report(RigInvalid)};
    }
    if (is("m", "\\get_mode")) {
        return {"WFM\n" + std::to_string(WfmPassbandHz) + "\n"};
    }
    if (is("M", "\\set_mode")) {
        return {Report(RigOk)};
    }
    if (is("F", "\\set_freq")) {
        if (!words.empty() && IsVfoName(words.front())) {
            words.erase(words.begin());
        }
        const std::optional<double> hz = words.size() == 1 ? ParseHz(words.front()) : std::nullopt;
        if (!hz) {
            return {Report(RigInvalid)};
        }
        return {Report(rig.SetFrequencyHz(*hz) ? RigInvalid : RigOk)};
    }
    return {Report(RigNotAvailable)};
}

}  // namespace remote
