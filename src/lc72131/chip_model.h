#pragma once

// What an LC72131 does: its serial interface at pin level, with a checker of the bus protocol, and
// what it does with its two control words IN1 and IN2 (position 1 as bit 0): PLL lock, pin levels
// and the IF counter.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sim/line_timing.h"
#include "sim/protocol_log.h"
#include "sim/simulated_port.h"
#include "lc72131/lists.h"
#include "lc72131/simulated_band.h"

namespace lc72131 {

// Reference frequency selected by R3..R0, or 0 for the two codes that inhibit the PLL.
double ReferenceKHz(uint32_t in1);

// VCO frequency the programmed division gives with the reference, in kHz: FMIN divides by 2 x N
// (N = P0..P15), AMIN 2-40 MHz by N, AMIN 0.5-10 MHz by N taken from P4..P15.
double ProgrammedVcoKHz(uint32_t in1);

// Locked when the VCO frequency lies in the input range of the mode and deadlock clear is off.
bool PllLocked(uint32_t in1, uint32_t in2);

// The UL bit of the status frame: 1 while locked, and always 1 with unlock detection off (UL1 UL0 = 00).
bool UnlockFlag(uint32_t in1, uint32_t in2);

// Level of pin IO1 (pin 1) or IO2 (pin 2): an output (IOC 1) is low when its IO bit is 1 and open,
// so high, when 0; an input reads what is applied to it.
bool IoPinLevel(uint32_t in2, int pin, bool appliedHigh);

// Gate time (GT1 GT0) of IN2.
GateTime GateOf(uint32_t in2);

// The IF counter. Counting begins after the gate time's wait following the start and runs for the
// gate time. The count is the 20-bit binary counter's content, so a count beyond 1048575 wraps around.
class IfCounter {
public:
    static std::chrono::nanoseconds WaitBeforeGate(GateTime gate);
    static std::chrono::nanoseconds GateLength(GateTime gate);

    void Start(std::chrono::nanoseconds now);
    void Reset();

    // Counts made by `now` with the IF input at ifKHz; 0 while reset or still waiting.
    uint32_t Count(std::chrono::nanoseconds now, GateTime gate, double ifKHz) const;
    // True once the gate has closed after a start.
    bool Finished(std::chrono::nanoseconds now, GateTime gate) const;

private:
    bool started_ = false;
    std::chrono::nanoseconds start_{0};
};

// The chip at its pins CE, CL, DI and DO. Besides playing the chip it checks the bus protocol: DI
// changing while CL is high inside a frame, frames of the wrong length, unknown or short addresses,
// and line changes closer together than the chip's 0.75 us minimum.
class ChipModel final : public PinLevelChip {
public:
    using Clock = std::function<std::chrono::nanoseconds()>;
    static constexpr std::chrono::nanoseconds MinLineInterval{750};

    // countClock times the IF counter.
    explicit ChipModel(Clock countClock);

    void PinsChanged(const PinChange& change) override;
    bool OutputLevel() const override;  // DO

    uint32_t In1() const { return in1_; }
    uint32_t In2() const { return in2_; }
    int FramesReceived() const { return framesReceived_; }
    std::vector<std::string> ProtocolErrors() const { return log_.Errors(); }

    void SetIfInputKHz(double kHz) { ifKHz_ = kHz; }
    // A band of stations and a lock range in place of the fixed IF input.
    void SetBand(SimulatedBand band) { band_ = std::move(band); }
    void SetIoPinInput(int pin, bool high);

private:
    enum class Phase { Address, In1, In2, Out, Ignored };

    void ClRising();
    void ClFalling();
    void DiChanged();
    void CeRising();
    void CeFalling();
    void Latch();
    bool DoPinLevel() const;
    uint32_t StatusWord() const;
    bool UnlockFlagNow() const;

    Clock countClock_;
    bool ce_ = false;
    bool cl_ = false;
    bool di_ = false;

    Phase phase_ = Phase::Address;
    uint8_t address_ = 0;
    int addressBits_ = 0;
    uint32_t frame_ = 0;
    int frameBits_ = 0;
    uint32_t outWord_ = 0;
    int outBits_ = 0;
    bool outLevel_ = true;

    uint32_t in1_ = 0;
    uint32_t in2_ = 0;
    int framesReceived_ = 0;
    double ifKHz_ = 10700.0;
    std::optional<SimulatedBand> band_;
    double countedIfKHz_ = 0;  // the IF input of the count that runs
    uint64_t countsStarted_ = 0;
    bool ioApplied_[2] = {true, true};
    IfCounter counter_;

    LineTimingCheck timing_{MinLineInterval};
    ProtocolLog log_;
};

}  // namespace lc72131
