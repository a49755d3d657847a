#pragma once

// The line protocol that Hamlib's "NET rigctl" model (model 2) and programs of their own (gpredict,
// CQRLOG) speak to a rigctld server, as much of it as a receive-only synthesizer offers: the
// commands of the table in rigctl_commands.h, several to a line, each in the plain or the extended
// response form. Set commands are answered by "RPRT n", get commands by their values; an error is
// only ever a negative code. Qt-free; the server and the window sit around it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace remote {

// What a client tunes: the frequency of the page in front.
class Rig {
public:
    virtual ~Rig() = default;

    // Nothing when it cannot be told (an IF field that is no number).
    virtual std::optional<int64_t> FrequencyHz() = 0;
    // Tunes the nearest frequency the chip can; false when the frequency is beyond its range.
    virtual bool SetFrequencyHz(double hz) = 0;

    struct Range {
        int64_t lowHz;
        int64_t highHz;
        int64_t stepHz;  // the grid the frequency moves on
    };
    virtual Range CurrentRange() = 0;

    // The mode a client last set: a synthesizer has none of its own, so it keeps what it is told and
    // reports it back, as the programs expect of a radio.
    std::string mode = "WFM";
    int64_t passbandHz = 200000;
};

// Hamlib's error numbers, sent negated in "RPRT n".
inline constexpr int RigOk = 0;
inline constexpr int RigInvalid = 1;       // a bad argument, or a frequency beyond the range
inline constexpr int RigNotAvailable = 11; // a command this rig does not have

// Hamlib's mode bit of wide FM, the mode the synthesizer's range is given in.
inline constexpr unsigned ModeWfm = 0x40;

struct Reply {
    std::string text;    // what to send back, each line ended by '\n'
    bool close = false;  // the client asked to quit
};

// One client's conversation: the rig it tunes and what carries over from one command to the next.
class Session {
public:
    explicit Session(Rig& rig) : rig_(rig) {}

    // Every command of the line, in order.
    Reply Respond(std::string_view line);

    Rig& TheRig() { return rig_; }

private:
    Rig& rig_;
    // "+\chk_vfo" answers without the closing "RPRT", so rigctld keeps the next command extended too.
    std::optional<char> carriedSeparator_;
};

}  // namespace remote
