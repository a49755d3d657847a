#include "lc72131/status_frame.h"

namespace lc72131 {

void ApplyStatusBit(StatusFrame& frame, int32_t position, int32_t bit) {
    const bool high = (bit & 1) != 0;
    switch (position) {
    case 0: frame.io2 = high; break;
    case 1: frame.io1 = high; break;
    case 2: frame.noLink = high; break;
    case 3: frame.pllLock = high; break;
    default:
        if (position > 3 && position < StatusFrameBits) {
            const uint32_t mask = 1u << (StatusFrameBits - 1 - position);  // 4th position is count bit 19
            frame.ifCount = high ? frame.ifCount | mask : frame.ifCount & ~mask;
        }
        break;
    }
}

StatusFrame DecodeStatusFrame(uint32_t bits) {
    StatusFrame frame{};
    for (int32_t position = 0; position < StatusFrameBits; ++position) {
        ApplyStatusBit(frame, position, static_cast<int32_t>((bits >> (StatusFrameBits - 1 - position)) & 1u));
    }
    return frame;
}

uint32_t IfKHz(uint32_t ifCount, GateTime gateTime) { return ifCount / Of(GateTimes, gateTime).ms; }

}  // namespace lc72131
