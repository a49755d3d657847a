#pragma once

// The line protocol that Hamlib's "NET rigctl" model (model 2) speaks to a rigctld server, as much
// of it as real clients use to tune a receiver: one command per line, set commands answered by one
// "RPRT n" line, get commands by their values. Qt-free; the server and the window sit around it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace remote {

// What a client tunes: the frequency the user would type on the page in front.
class Rig {
public:
    virtual ~Rig() = default;

    // Nothing when it cannot be told (an IF field that is no number).
    virtual std::optional<int64_t> FrequencyHz() = 0;
    // Through the same checks as a typed entry; the reason when the frequency is refused.
    virtual std::optional<std::string> SetFrequencyHz(double hz) = 0;

    struct Range {
        int64_t lowHz;
        int64_t highHz;
        int64_t stepHz;  // the grid the frequency moves on
    };
    virtual Range CurrentRange() = 0;
};

// Hamlib's error numbers, sent negated in "RPRT n".
inline constexpr int RigOk = 0;
inline constexpr int RigInvalid = 1;      // a bad argument, or a frequency refused
inline constexpr int RigNotAvailable = 11;

// Hamlib's mode bit of wide FM, the only mode the synthesizer offers.
inline constexpr unsigned ModeWfm = 0x40;
inline constexpr int64_t WfmPassbandHz = 200000;

struct Reply {
    std::string text;     // what to send back, each line ended by '\n'
    bool close = false;   // the client asked to quit
};

Reply Respond(std::string_view line, Rig& rig);

}  // namespace remote
