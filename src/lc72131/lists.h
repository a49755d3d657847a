#pragma once

// Every list of the LC72131 page, written once: the texts the window shows, in the window's order,
// and what each item means to the chip. The form's items are checked against these texts.

#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>

#include "tuning/list_items.h"
#include "tuning/tuning.h"

namespace lc72131 {

enum class Mode : uint8_t { Fmin, AmHigh, AmLow };

struct ModeItem {
    std::string_view text;
    uint32_t lowKHz;  // the chip's input range in this mode
    uint32_t highKHz;
    tuning::DividerLimits limits;
    uint8_t snsDvs;      // bit 0 SNS, bit 1 DVS of IN1
    bool halvedDivider;  // FMIN: the chip gets half the real division ratio
};

inline constexpr std::array<ModeItem, 3> Modes = {{
    {"FMIN, 10-160 МГц", 10000, 160000, {272, 65535}, 0b10, true},
    {"AMIN, 2-40 МГц", 2000, 40000, {272, 65535}, 0b01, false},
    {"AMIN, 0.5-10 МГц", 500, 10000, {4, 4095}, 0b00, false},
}};

enum class Step : uint8_t { k100, k50, k25, k15, k12_5, k10, k9, k6_25, k5, k3_125, k3, k1 };

struct StepItem {
    std::string_view text;  // written with a comma, as the window shows it
    double kHz;
    uint8_t refCode;  // R3..R0
};

inline constexpr std::array<StepItem, 12> Steps = {{
    {"100", 100, 0x0},
    {"50", 50, 0x1},
    {"25", 25, 0x2},
    {"15", 15, 0xD},
    {"12,5", 12.5, 0x4},
    {"10", 10, 0x8},
    {"9", 9, 0x9},
    {"6,25", 6.25, 0x5},
    {"5", 5, 0xA},
    {"3,125", 3.125, 0x6},
    {"3", 3, 0xC},
    {"1", 1, 0xB},
}};

enum class Crystal : uint8_t { Xtal4_5MHz, Xtal7_2MHz };

struct CrystalItem {
    std::string_view text;
    uint32_t nominalKHz;
    uint8_t xs;  // XS bit of IN1
    std::string_view resetText;  // what a bad crystal field is reset to
};

inline constexpr std::array<CrystalItem, 2> Crystals = {{
    {"4,5 МГц", 4500, 0, "4500"},
    {"7,2 МГц", 7200, 1, "7200"},
}};

enum class GateTime : uint8_t { Ms4, Ms8, Ms32, Ms64 };

struct GateTimeItem {
    std::string_view text;
    uint8_t ms;
    // The chip waits 1-2 ms (4 and 8 ms gates) or 2-3 ms (32 and 64 ms) after a start before it
    // opens the gate; the simulated chip takes the upper end.
    std::chrono::milliseconds waitBeforeCount;
    std::chrono::milliseconds earliestCount;  // the lower end
};

inline constexpr std::array<GateTimeItem, 4> GateTimes = {{
    {"4 ms", 4, std::chrono::milliseconds(2), std::chrono::milliseconds(1)},
    {"8 ms", 8, std::chrono::milliseconds(2), std::chrono::milliseconds(1)},
    {"32 ms", 32, std::chrono::milliseconds(3), std::chrono::milliseconds(2)},
    {"64 ms", 64, std::chrono::milliseconds(3), std::chrono::milliseconds(2)},
}};

enum class DoFunction : uint8_t { Open, Lock, EndUc, Io1, Io2 };

struct DoFunctionItem {
    std::string_view text;
    uint8_t code;  // DOC2..DOC0
};

inline constexpr std::array<DoFunctionItem, 5> DoFunctions = {{
    {"Open", 0},
    {"Lock?", 1},
    {"end-UC", 2},
    {"= IO1", 5},
    {"= IO2", 6},
}};

// The next three send the two low bits of their index.
enum class UnlockWidth : uint8_t { Off, Zero, Ms0_55, Ms1_11 };
inline constexpr std::array<std::string_view, 4> UnlockWidths = {"OFF", "0", "+/-0.55 ms", "+/-1.11 ms"};

enum class DeadZone : uint8_t { A, B, C, D };
inline constexpr std::array<std::string_view, 4> DeadZones = {"A", "B", "C", "D"};

// BO1..BO4: "Low" drives the open-drain output low; BO1 alone can carry the 8 Hz time base.
enum class OutputPin : uint8_t { Open, Low, TimeBase8Hz };
inline constexpr std::array<std::string_view, 3> Bo1Items = {"Open", "Low", "8 Hz out"};
inline constexpr std::array<std::string_view, 2> BoItems = {"Open", "Low"};

// IO1, IO2: an input, or an output left open or driven low.
enum class IoPin : uint8_t { Input, Open, Low };
inline constexpr std::array<std::string_view, 3> IoItems = {"INPUT", "Open", "Low"};

using tuning::ItemAt;
using tuning::Of;

}  // namespace lc72131
