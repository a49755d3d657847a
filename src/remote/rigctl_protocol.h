#pragma once

// The line protocol that Hamlib's "NET rigctl" model (model 2) and programs of their own (gpredict,
// CQRLOG, Log4OM) speak to a rigctld server, as much of it as a receive-only synthesizer offers: the
// commands of the table in rigctl_commands.h, several to a line, each in the plain or the extended
// response form, with rigctld's separators and line ends. Set commands are answered by "RPRT n", get
// commands by their values; an error is only ever a negative code. Qt-free; the server and the
// window sit around it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace remote {

// The most clients served at once; one more is told so and closed (see RigctlServer).
inline constexpr int MaxClients = 256;

// What a client tunes: the frequency of the page in front. It has one VFO, which answers to every
// VFO name (A and B, Main and Sub alike).
class Rig {
public:
    virtual ~Rig() = default;

    // Nothing when it cannot be told (an IF field that is no number).
    virtual std::optional<int64_t> FrequencyHz() = 0;
    // Tunes the nearest frequency the chip can; false when the frequency is beyond its range.
    virtual bool SetFrequencyHz(double hz) = 0;

    // What F takes, ends included: every frequency from lowHz to highHz on the grid, all above 0 Hz.
    struct Range {
        int64_t lowHz;
        int64_t highHz;
        int64_t stepHz;  // the grid the frequency moves on
    };
    // Nothing when F takes no frequency at all (the IF is no number, or no divider gives a frequency
    // above 0 Hz).
    virtual std::optional<Range> CurrentRange() = 0;

    // What the chip last said of the signal: its PLL's lock and the IF counter's count. Nothing from
    // a chip that only listens.
    struct Signal {
        bool locked;
        uint32_t ifCount;
    };
    virtual std::optional<Signal> LastSignal() { return std::nullopt; }
    // Whether a station is heard where the chip is tuned (DCD).
    virtual bool StationHeard() { return false; }

    // The mode a client last set: a synthesizer has none of its own, so it keeps what it is told and
    // reports it back, as the programs expect of a radio.
    std::string mode = "WFM";
    int64_t passbandHz = 200000;
};

// Hamlib's error numbers, sent negated in "RPRT n".
inline constexpr int RigOk = 0;
inline constexpr int RigInvalid = 1;       // a bad argument, or a frequency beyond the range
inline constexpr int RigRejected = 9;      // the command was refused (a client past MaxClients)
inline constexpr int RigNotAvailable = 11; // a command this rig does not have

// Hamlib's mode bit of wide FM, the mode the synthesizer's range is given in.
inline constexpr unsigned ModeWfm = 0x40;

struct Reply {
    std::string text;    // what to send back
    bool close = false;  // the client asked to quit
};

// "RPRT n" for an error number (sent negated), with its line end.
std::string Report(int error);

// One client's conversation: the rig it tunes and what carries over from one command to the next.
class Session {
public:
    explicit Session(Rig& rig) : rig_(rig) {}

    // Every command of the line, in order.
    Reply Respond(std::string_view line);

    Rig& TheRig() { return rig_; }

private:
    Rig& rig_;
    // As rigctld keeps them per connection: a prefix turns the extended form on ('+' keeps the
    // separator, any other punctuation becomes it); the "RPRT" that ends an extended answer, or any
    // error, turns it off again. \chk_vfo answers without "RPRT", so what it was asked in carries on
    // to the next command.
    bool extended_ = false;
    char separator_ = '\n';
    std::string vfo_ = "VFOA";  // the VFO name the client chose last: the one VFO, reported back
};

}  // namespace remote
