#pragma once

#include <cstdint>

#include "lc72131/lists.h"

namespace lc72131 {

inline constexpr int32_t StatusFrameBits = 24;

// The chip's answer, bits in the order received: IO2, IO1, link warning, PLL lock, IF count bits 19..0.
struct StatusFrame {
    bool io2;
    bool io1;
    bool noLink;   // 1 in the third bit: a working chip sends 0 there
    bool pllLock;
    uint32_t ifCount;  // 20 bits
};

// Puts one received bit into the frame. position: 0 for the first bit received .. 23 for the last;
// bit: the sampled DO level (only its lowest bit counts). Lets a caller show each bit as it arrives.
void ApplyStatusBit(StatusFrame& frame, int32_t position, int32_t bit);

// The whole frame from the 24 bits with the first received as bit 23.
StatusFrame DecodeStatusFrame(uint32_t bitsFirstReceivedAsBit23);

// Counts per millisecond of gate time are kHz; the remainder is dropped.
uint32_t IfKHz(uint32_t ifCount, GateTime gateTime);

}  // namespace lc72131
