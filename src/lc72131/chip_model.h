#pragma once

#include <chrono>
#include <cstdint>

// What an LC72131 does with its two control words IN1 and IN2 (position 1 as bit 0), apart from
// its serial interface: PLL lock, pin levels and the IF counter.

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

// The IF counter. Counting begins after a wait following the start (2 ms for the 4 and 8 ms gates,
// 3 ms for 32 and 64 ms: the upper ends of the chip's 1-2 ms and 2-3 ms) and runs for the gate time.
// The count is the 20-bit binary counter's content, so a count beyond 1048575 wraps around.
class IfCounter {
public:
    static std::chrono::nanoseconds WaitBeforeGate(int32_t gtIndex);
    static std::chrono::nanoseconds GateTime(int32_t gtIndex);

    void Start(std::chrono::nanoseconds now);
    void Reset();

    // Counts made by `now` with the IF input at ifKHz; 0 while reset or still waiting.
    uint32_t Count(std::chrono::nanoseconds now, int32_t gtIndex, double ifKHz) const;
    // True once the gate has closed after a start.
    bool Finished(std::chrono::nanoseconds now, int32_t gtIndex) const;

private:
    bool started_ = false;
    std::chrono::nanoseconds start_{0};
};

// Gate-time item index (GT1 GT0) of IN2.
int32_t GateIndex(uint32_t in2);
