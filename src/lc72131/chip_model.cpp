#include "lc72131/chip_model.h"

#include <cmath>

#include "lc72131/status_frame.h"

namespace {

constexpr uint32_t Bit(uint32_t word, int position) { return (word >> position) & 1u; }

// R3..R0 codes 0..15; 1110 and 1111 inhibit the PLL.
constexpr double ReferenceTableKHz[16] = {100, 50, 25, 25, 12.5, 6.25, 3.125, 3.125, 10, 9, 5, 1, 3, 15, 0, 0};

constexpr double CountModulo = 1048576.0;  // 20-bit counter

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

int32_t GateIndex(uint32_t in2) { return static_cast<int32_t>((in2 >> 16) & 3u); }

std::chrono::nanoseconds IfCounter::WaitBeforeGate(int32_t gtIndex) {
    using namespace std::chrono_literals;
    return (gtIndex & 3) < 2 ? 2ms : 3ms;
}

std::chrono::nanoseconds IfCounter::GateTime(int32_t gtIndex) {
    return std::chrono::milliseconds(GateTimeMs[gtIndex & 3]);
}

void IfCounter::Start(std::chrono::nanoseconds now) {
    started_ = true;
    start_ = now;
}

void IfCounter::Reset() { started_ = false; }

uint32_t IfCounter::Count(std::chrono::nanoseconds now, int32_t gtIndex, double ifKHz) const {
    if (!started_ || !(ifKHz > 0.0) || !std::isfinite(ifKHz)) {
        return 0;
    }
    const auto counting = now - start_ - WaitBeforeGate(gtIndex);
    if (counting <= std::chrono::nanoseconds::zero()) {
        return 0;
    }
    const auto gated = counting < GateTime(gtIndex) ? counting : GateTime(gtIndex);
    const double ms = std::chrono::duration<double, std::milli>(gated).count();
    return static_cast<uint32_t>(std::fmod(std::floor(ifKHz * ms), CountModulo));
}

bool IfCounter::Finished(std::chrono::nanoseconds now, int32_t gtIndex) const {
    return started_ && now - start_ >= WaitBeforeGate(gtIndex) + GateTime(gtIndex);
}
