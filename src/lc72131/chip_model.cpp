#include "lc72131/chip_model.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "lc72131/status_frame.h"
#include "lc72131/transfer.h"

namespace lc72131 {

namespace {

constexpr uint32_t Bit(uint32_t word, int position) { return (word >> position) & 1u; }

// R3..R0 codes 0..15; 1110 and 1111 inhibit the PLL.
constexpr double ReferenceTableKHz[16] = {100, 50, 25, 25, 12.5, 6.25, 3.125, 3.125, 10, 9, 5, 1, 3, 15, 0, 0};

constexpr double CountModulo = 1048576.0;  // 20-bit counter

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

}  // namespace

double ReferenceKHz(uint32_t in1) { return ReferenceTableKHz[(in1 >> 20) & 0xFu]; }

double ProgrammedVcoKHz(uint32_t in1) {
    const uint32_t p = in1 & 0xFFFFu;
    const double reference = ReferenceKHz(in1);
    if (Bit(in1, 17) != 0) {  // DVS: FMIN
        return 2.0 * p * reference;
    }
    if (Bit(in1, 16) != 0) {  // SNS: AMIN 2-40 MHz
        return p * reference;
    }
    return (p >> 4) * reference;  // AMIN 0.5-10 MHz
}

bool PllLocked(uint32_t in1, uint32_t in2) {
    if (ReferenceKHz(in1) == 0.0 || Bit(in2, 19) != 0) {  // inhibited, or DLC
        return false;
    }
    double lowKHz = 500;
    double highKHz = 10000;
    if (Bit(in1, 17) != 0) {
        lowKHz = 10000;
        highKHz = 160000;
    } else if (Bit(in1, 16) != 0) {
        lowKHz = 2000;
        highKHz = 40000;
    }
    const double vco = ProgrammedVcoKHz(in1);
    return vco >= lowKHz && vco <= highKHz;
}

bool UnlockFlag(uint32_t in1, uint32_t in2) { return ((in2 >> 12) & 3u) == 0 || PllLocked(in1, in2); }

bool IoPinLevel(uint32_t in2, int pin, bool appliedHigh) {
    const int index = pin - 1;
    if (Bit(in2, index) == 0) {  // IOC: input
        return appliedHigh;
    }
    return Bit(in2, 2 + index) == 0;  // IO bit 1 pulls low, 0 leaves it open
}

GateTime GateOf(uint32_t in2) { return static_cast<GateTime>((in2 >> 16) & 3u); }

// ---- IF counter ----

std::chrono::nanoseconds IfCounter::WaitBeforeGate(GateTime gate) { return Of(GateTimes, gate).waitBeforeCount; }

std::chrono::nanoseconds IfCounter::GateLength(GateTime gate) {
    return std::chrono::milliseconds(Of(GateTimes, gate).ms);
}

void IfCounter::Start(std::chrono::nanoseconds now) {
    started_ = true;
    start_ = now;
}

void IfCounter::Reset() { started_ = false; }

uint32_t IfCounter::Count(std::chrono::nanoseconds now, GateTime gate, double ifKHz) const {
    if (!started_ || !(ifKHz > 0.0) || !std::isfinite(ifKHz)) {
        return 0;
    }
    const auto counting = now - start_ - WaitBeforeGate(gate);
    if (counting <= std::chrono::nanoseconds::zero()) {
        return 0;
    }
    const auto gated = counting < GateLength(gate) ? counting : GateLength(gate);
    const double ms = std::chrono::duration<double, std::milli>(gated).count();
    return static_cast<uint32_t>(std::fmod(std::floor(ifKHz * ms), CountModulo));
}

bool IfCounter::Finished(std::chrono::nanoseconds now, GateTime gate) const {
    return started_ && now - start_ >= WaitBeforeGate(gate) + GateLength(gate);
}

// ---- the chip at its pins ----

ChipModel::ChipModel(Clock countClock) : countClock_(std::move(countClock)) {}

void ChipModel::PinsChanged(const PinChange& change) {
    timing_.Check(change, log_);
    // Lines changed by one write are taken data first, then clock, then enable.
    if ((change.changed & PinChange::Di) != 0) {
        di_ = change.levels.di;
        DiChanged();
    }
    if ((change.changed & PinChange::Cl) != 0) {
        cl_ = change.levels.cl;
        cl_ ? ClRising() : ClFalling();
    }
    if ((change.changed & PinChange::Ce) != 0) {
        ce_ = change.levels.ce;
        ce_ ? CeRising() : CeFalling();
    }
}

void ChipModel::DiChanged() {
    if (ce_ && cl_) {
        const char* where = phase_ == Phase::In1 ? "IN1 frame" : phase_ == Phase::In2 ? "IN2 frame" : "frame";
        log_.Report(std::string("DI changed while CL was high in the ") + where);
    }
}

void ChipModel::ClRising() {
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

void ChipModel::ClFalling() {
    if (ce_ && phase_ == Phase::Out) {
        outLevel_ = outBits_ < FrameBits && ((outWord_ >> (FrameBits - 1 - outBits_)) & 1u) != 0;
        ++outBits_;
    }
}

void ChipModel::CeRising() {
    frame_ = 0;
    frameBits_ = 0;
    if (addressBits_ < AddressBits) {
        log_.Report("CE rose after " + std::to_string(addressBits_) + " address bits (8 needed)");
        phase_ = Phase::Ignored;
        return;
    }
    switch (address_) {
        case AddrIN1: phase_ = Phase::In1; break;
        case AddrIN2: phase_ = Phase::In2; break;
        case AddrOUT:
            phase_ = Phase::Out;
            outWord_ = StatusWord();  // the whole answer is taken at once, as the chip latches it
            outBits_ = 0;
            outLevel_ = true;
            break;
        default:
            log_.Report("unknown address " + Hex(address_));
            phase_ = Phase::Ignored;
            break;
    }
}

void ChipModel::CeFalling() {
    if (phase_ == Phase::In1 || phase_ == Phase::In2) {
        if (frameBits_ == FrameBits) {
            Latch();
        } else {
            log_.Report(std::string(phase_ == Phase::In1 ? "IN1" : "IN2") + " frame of " + std::to_string(frameBits_) +
                        " bits discarded (24 needed)");
        }
    }
    phase_ = Phase::Address;
    address_ = 0;
    addressBits_ = 0;
}

void ChipModel::Latch() {
    ++framesReceived_;
    if (phase_ == Phase::In2) {
        in2_ = frame_;
        return;
    }
    in1_ = frame_;
    if (((in1_ >> 18) & 1u) != 0) {  // CTE 1: a count starts with the end of this frame
        counter_.Start(countClock_());
        countedIfKHz_ = band_ ? band_->IfInputKHz(ProgrammedVcoKHz(in1_), countsStarted_) : ifKHz_;
        ++countsStarted_;
    } else {
        counter_.Reset();
    }
}

bool ChipModel::OutputLevel() const {
    if (!ce_) {
        return DoPinLevel();
    }
    return phase_ == Phase::Out ? outLevel_ : true;
}

bool ChipModel::DoPinLevel() const {
    switch ((in2_ >> 9) & 7u) {  // DOC2..DOC0
        case 1: return UnlockFlagNow();                                     // low while unlocked
        case 2: return !counter_.Finished(countClock_(), GateOf(in2_));     // end-UC: low once counted
        case 5: return IoPinLevel(in2_, 1, ioApplied_[0]);
        case 6: return IoPinLevel(in2_, 2, ioApplied_[1]);
        default: return true;  // open, pulled up
    }
}

uint32_t ChipModel::StatusWord() const {
    const uint32_t count = counter_.Count(countClock_(), GateOf(in2_), band_ ? countedIfKHz_ : ifKHz_);
    return (IoPinLevel(in2_, 2, ioApplied_[1]) ? 1u << 23 : 0u) |  //
           (IoPinLevel(in2_, 1, ioApplied_[0]) ? 1u << 22 : 0u) |  // bit 21 stays 0
           (UnlockFlagNow() ? 1u << 20 : 0u) |                      //
           (count & 0xFFFFFu);
}

bool ChipModel::UnlockFlagNow() const {
    const bool detectionOff = ((in2_ >> 12) & 3u) == 0;
    return detectionOff || (PllLocked(in1_, in2_) && !(band_ && band_->OutsideLockRange(ProgrammedVcoKHz(in1_))));
}

void ChipModel::SetIoPinInput(int pin, bool high) {
    if (pin == 1 || pin == 2) {
        ioApplied_[pin - 1] = high;
    }
}

}  // namespace lc72131
