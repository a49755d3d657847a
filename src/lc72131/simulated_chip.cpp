#include "lc72131/simulated_chip.h"

#include <cstdio>
#include <utility>

namespace {

constexpr int FrameBits = 24;

constexpr uint8_t Mask(int line) { return static_cast<uint8_t>(1u << line); }

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

const char* FrameName(bool in1) { return in1 ? "IN1" : "IN2"; }

}  // namespace

std::chrono::nanoseconds SimulatedChip::SteadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

SimulatedChip::SimulatedChip(Clock countClock, Clock lineClock)
    : countClock_(std::move(countClock)), lineClock_(std::move(lineClock)) {}

uint16_t SimulatedChip::Read(uint16_t address) {
    if (address == LptDataPort) {
        return data_;
    }
    if (address == LptStatusPort) {
        const auto unconnected = static_cast<uint8_t>(0xFFu & ~Mask(DoStatusBit));
        return static_cast<uint16_t>(unconnected | (DoLevel() ? Mask(DoStatusBit) : 0u));
    }
    return 0xFF;
}

void SimulatedChip::Write(uint16_t address, uint8_t value) {
    if (address != LptDataPort) {
        return;
    }
    const auto changed = static_cast<uint8_t>((data_ ^ value) & (Mask(CeLine) | Mask(ClLine) | Mask(DiLine)));
    data_ = value;
    if (changed == 0) {
        return;
    }
    LineChanged(lineClock_(), changed);

    // Lines changed by one write are taken data first, then clock, then enable.
    if ((changed & Mask(DiLine)) != 0) {
        di_ = (value & Mask(DiLine)) != 0;
        DiChanged();
    }
    if ((changed & Mask(ClLine)) != 0) {
        cl_ = (value & Mask(ClLine)) != 0;
        cl_ ? ClRising() : ClFalling();
    }
    if ((changed & Mask(CeLine)) != 0) {
        ce_ = (value & Mask(CeLine)) != 0;
        ce_ ? CeRising() : CeFalling();
    }
}

void SimulatedChip::LineChanged(std::chrono::nanoseconds now, uint8_t changed) {
    if ((changed & (changed - 1)) != 0) {
        Report("several bus lines changed in one write (each change must stand 0.75 us apart)");
    } else if (anyChange_ && now - lastChange_ < MinLineInterval) {
        Report("line change " + std::to_string((now - lastChange_).count()) +
               " ns after the previous one (at least 750 ns needed)");
    }
    anyChange_ = true;
    lastChange_ = now;
}

void SimulatedChip::DiChanged() {
    if (ce_ && cl_) {
        const char* where = phase_ == Phase::In1 ? "IN1 frame" : phase_ == Phase::In2 ? "IN2 frame" : "frame";
        Report(std::string("DI changed while CL was high in the ") + where);
    }
}

void SimulatedChip::ClRising() {
    if (!ce_) {
        address_ = static_cast<uint8_t>((address_ >> 1) | (di_ ? 0x80u : 0u));  // least significant bit first
        ++addressBits_;
    } else if (phase_ == Phase::In1 || phase_ == Phase::In2) {
        if (frameBits_ < FrameBits && di_) {
            frame_ |= 1u << frameBits_;
        }
        ++frameBits_;
    }
}

void SimulatedChip::ClFalling() {
    if (ce_ && phase_ == Phase::Out) {
        outLevel_ = outBits_ < FrameBits && ((outWord_ >> (FrameBits - 1 - outBits_)) & 1u) != 0;
        ++outBits_;
    }
}

void SimulatedChip::CeRising() {
    frame_ = 0;
    frameBits_ = 0;
    if (addressBits_ < 8) {
        Report("CE rose after " + std::to_string(addressBits_) + " address bits (8 needed)");
        phase_ = Phase::Ignored;
        return;
    }
    switch (address_) {
    case 0x28: phase_ = Phase::In1; break;
    case 0x29: phase_ = Phase::In2; break;
    case 0x2A:
        phase_ = Phase::Out;
        outWord_ = StatusWord();  // the whole answer is taken at once, as the chip latches it
        outBits_ = 0;
        outLevel_ = true;
        break;
    default:
        Report("unknown address " + Hex(address_));
        phase_ = Phase::Ignored;
        break;
    }
}

void SimulatedChip::CeFalling() {
    if (phase_ == Phase::In1 || phase_ == Phase::In2) {
        if (frameBits_ == FrameBits) {
            Latch();
        } else {
            Report(std::string(FrameName(phase_ == Phase::In1)) + " frame of " + std::to_string(frameBits_) +
                   " bits discarded (24 needed)");
        }
    }
    phase_ = Phase::Address;
    address_ = 0;
    addressBits_ = 0;
}

void SimulatedChip::Latch() {
    ++framesReceived_;
    if (phase_ == Phase::In2) {
        in2_ = frame_;
        return;
    }
    in1_ = frame_;
    if (((in1_ >> 18) & 1u) != 0) {  // CTE 1: a count starts with the end of this frame
        counter_.Start(countClock_());
    } else {
        counter_.Reset();
    }
}

bool SimulatedChip::DoLevel() const {
    if (!ce_) {
        return DoPinLevel();
    }
    return phase_ == Phase::Out ? outLevel_ : true;
}

bool SimulatedChip::DoPinLevel() const {
    switch ((in2_ >> 9) & 7u) {  // DOC2..DOC0
    case 1: return UnlockFlag(in1_, in2_);                                  // low while unlocked
    case 2: return !counter_.Finished(countClock_(), GateIndex(in2_));      // end-UC: low once counted
    case 5: return IoPinLevel(in2_, 1, ioApplied_[0]);
    case 6: return IoPinLevel(in2_, 2, ioApplied_[1]);
    default: return true;  // open, pulled up
    }
}

uint32_t SimulatedChip::StatusWord() const {
    const uint32_t count = counter_.Count(countClock_(), GateIndex(in2_), ifKHz_);
    return (IoPinLevel(in2_, 2, ioApplied_[1]) ? 1u << 23 : 0u) |  //
           (IoPinLevel(in2_, 1, ioApplied_[0]) ? 1u << 22 : 0u) |  // bit 21 stays 0
           (UnlockFlag(in1_, in2_) ? 1u << 20 : 0u) |              //
           (count & 0xFFFFFu);
}

void SimulatedChip::SetIoPinInput(int pin, bool high) {
    if (pin == 1 || pin == 2) {
        ioApplied_[pin - 1] = high;
    }
}

void SimulatedChip::Report(std::string error) {
    if (errors_.size() < MaxListedErrors) {
        errors_.push_back(std::move(error));
    } else {
        ++unlistedErrors_;
    }
}

std::vector<std::string> SimulatedChip::ProtocolErrors() const {
    std::vector<std::string> errors = errors_;
    if (unlistedErrors_ != 0) {
        errors.push_back("and " + std::to_string(unlistedErrors_) + " more");
    }
    return errors;
}
