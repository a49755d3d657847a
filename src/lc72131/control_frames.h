#pragma once

#include <cstdint>

// Reference code R3..R0 per item of the step list (kHz): 100, 50, 25, 15, 12.5, 10, 9, 6.25, 5, 3.125, 3, 1.
inline constexpr uint8_t RefCodeTable[12] = {0x0, 0x1, 0x2, 0xD, 0x4, 0x8, 0x9, 0x5, 0xA, 0x6, 0xC, 0xB};

// DO pin function DOC2..DOC0 per item: "Open", "Lock?", "end-UC", "= IO1", "= IO2".
inline constexpr uint8_t DOctrlCodeTable[5] = {0, 1, 2, 5, 6};

// What the two control frames are made of: the divider and the selected item index of each control
// that feeds them. Indices must lie within their lists; an index outside a code table throws
// std::out_of_range.
struct ControlSettings {
    uint32_t divider;
    int32_t modeIndex;    // 0 "FMIN, 10-160", 1 "AMIN, 2-40", 2 "AMIN, 0.5-10"
    int32_t stepIndex;    // into RefCodeTable
    int32_t xtalIndex;    // 0 4.5 MHz, otherwise 7.2 MHz
    int32_t bo[4];        // 0 "Open", 1 "Low", 2 "8 Hz out" (BO1 only)
    int32_t io[2];        // 0 "INPUT", 1 "Open", 2 "Low"
    int32_t doctrlIndex;  // into DOctrlCodeTable
    int32_t ulIndex;      // unlock detection width, its two low bits are sent
    int32_t dzIndex;      // dead zone, its two low bits are sent
    int32_t gtIndex;      // IF counter gate time, its two low bits are sent
    bool deadlockClear;
    bool reducedSensitivity;
};

// 24-bit frame words; position 1 on the bus (sent first) is bit 0.
// IN1: P0..P15, SNS, DVS, CTE, XS, R0..R3.
uint32_t ComposeIn1(const ControlSettings& settings, uint8_t counterStart);
// IN2: IOC1, IOC2, IO1, IO2, BO1..BO4, DNC, DOC0..2, UL0..1, DZ0..1, GT0..1, TBC, DLC, IFS, TEST0..2.
uint32_t ComposeIn2(const ControlSettings& settings);
