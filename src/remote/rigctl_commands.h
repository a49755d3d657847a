#pragma once

// Every rigctl command the server knows, one row each, in the manner of Hamlib's own table: short
// name, long name, the arguments it takes, the values it answers with, and what it does. The
// parser, --help and the manual page's list all read this one table.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "remote/rigctl_protocol.h"

namespace remote {

// What a command did: an error number, or its values (one per label) or a block of lines.
struct Outcome {
    int error = RigOk;
    std::vector<std::string> values;
    std::string block;   // \dump_state, \dump_caps, \get_rig_info: whole lines, as they are
    bool close = false;  // q
};

// What a command works on: the rig, and the VFO name the client's conversation keeps.
struct Context {
    Rig& rig;
    std::string& vfo;
};

// One row per command, as a rig backend declares its capabilities: only what differs from the
// defaults is written.
struct Command {
    char shortName = '\0';                    // '\0' for a command known by its long name only
    std::string_view longName{};              // without the backslash: "set_freq"
    std::vector<std::string_view> inputs{};   // the arguments it takes, by name
    std::vector<std::string_view> outputs{};  // the labels of its values in the extended form
    bool reportsSuccess = false;              // "RPRT 0" follows its values in the plain form too
    bool takesVfo = false;                    // a VFO name may stand before the arguments
    bool valuesEndLines = false;              // its values end with a line end whatever the separator
    std::string_view help{};                  // one line, for --help and the manual
    Outcome (*run)(Context& context, const std::vector<std::string_view>& arguments) = nullptr;
};

const std::vector<Command>& Commands();
const Command* FindShortCommand(char name);
const Command* FindLongCommand(std::string_view name);

// Whether a word names a VFO, as Hamlib spells them (rig_parse_vfo).
bool IsVfoName(std::string_view word);

// One line per command: "  F, \set_freq FREQUENCY   what it does".
std::string CommandHelp();
// The same list as manual-page paragraphs (roff).
std::string CommandManual();

// CRC-32 (IEEE 802.3, as zlib computes it), which closes \get_rig_info.
uint32_t Crc32(std::string_view bytes);

}  // namespace remote
