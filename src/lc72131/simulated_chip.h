#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bus/lpt_port.h"
#include "lc72131/chip_model.h"

// A parallel port with an LC72131 wired to it: CE on D0, CL on D1, DI on D2, the chip's DO on ACK
// (status bit 6). The other status lines are unconnected and read 1. Bus lines assigned to other
// port bits reach nothing, as with a real chip.
//
// Besides playing the chip it checks the bus protocol: DI changing while CL is high inside a frame,
// frames of the wrong length, unknown or short addresses, and line changes closer together than
// the chip's 0.75 us minimum.
class SimulatedChip : public PortIo {
public:
    using Clock = std::function<std::chrono::nanoseconds()>;
    static std::chrono::nanoseconds SteadyNow();

    static constexpr int CeLine = 0;
    static constexpr int ClLine = 1;
    static constexpr int DiLine = 2;
    static constexpr int DoStatusBit = 6;
    static constexpr std::chrono::nanoseconds MinLineInterval{750};
    static constexpr std::size_t MaxListedErrors = 64;

    // countClock times the IF counter; lineClock measures the intervals between line changes.
    explicit SimulatedChip(Clock countClock = SteadyNow, Clock lineClock = SteadyNow);

    uint16_t Read(uint16_t address) override;
    void Write(uint16_t address, uint8_t value) override;

    // The last complete control frames, position 1 as bit 0; 0 before the first.
    uint32_t In1() const { return in1_; }
    uint32_t In2() const { return in2_; }
    // Complete IN1 and IN2 frames taken so far.
    int FramesReceived() const { return framesReceived_; }
    // One readable line per fault found, oldest first; beyond MaxListedErrors a last line counts the rest.
    std::vector<std::string> ProtocolErrors() const;

    void SetIfInputKHz(double kHz) { ifKHz_ = kHz; }
    // Level applied from outside to pin IO1 (pin 1) or IO2 (pin 2); read while the pin is an input.
    void SetIoPinInput(int pin, bool high);

private:
    enum class Phase { Address, In1, In2, Out, Ignored };

    void LineChanged(std::chrono::nanoseconds now, uint8_t changed);
    void ClRising();
    void ClFalling();
    void DiChanged();
    void CeRising();
    void CeFalling();
    void Latch();

    bool DoLevel() const;
    bool DoPinLevel() const;
    uint32_t StatusWord() const;
    void Report(std::string error);

    Clock countClock_;
    Clock lineClock_;

    uint8_t data_ = 0;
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
    bool ioApplied_[2] = {true, true};
    IfCounter counter_;

    bool anyChange_ = false;
    std::chrono::nanoseconds lastChange_{0};
    std::vector<std::string> errors_;
    std::size_t unlistedErrors_ = 0;
};
