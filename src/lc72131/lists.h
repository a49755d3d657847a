#pragma once

// Every list of the LC72131 page, written once: the texts the window shows, in the window's order,
// the name the settings file writes each item by, and what each item means to the chip. The form's
// items are checked against these texts.

#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>

#include "tuning/list_items.h"
#include "tuning/tuning.h"

namespace lc72131 {

using tuning::NamedItem;

enum class Mode : uint8_t { Fmin, AmHigh, AmLow };

struct ModeItem {
    std::string_view text;
    std::string_view key;  // in the settings file
    uint32_t lowKHz;       // the chip's input range in this mode
    uint32_t highKHz;
    tuning::DividerLimits limits;
    uint8_t snsDvs;      // bit 0 SNS, bit 1 DVS of IN1
    bool halvedDivider;  // FMIN: the chip gets half the real division ratio
};

inline constexpr std::array<ModeItem, 3> Modes = {{
    {.text = "FMIN, 10-160 МГц", .key = "FMIN", .lowKHz = 10000, .highKHz = 160000, .limits = {272, 65535},
     .snsDvs = 0b10, .halvedDivider = true},
    {.text = "AMIN, 2-40 МГц", .key = "AMIN-2-40", .lowKHz = 2000, .highKHz = 40000, .limits = {272, 65535},
     .snsDvs = 0b01, .halvedDivider = false},
    {.text = "AMIN, 0.5-10 МГц", .key = "AMIN-0.5-10", .lowKHz = 500, .highKHz = 10000, .limits = {4, 4095},
     .snsDvs = 0b00, .halvedDivider = false},
}};

enum class Step : uint8_t { k100, k50, k25, k15, k12_5, k10, k9, k6_25, k5, k3_125, k3, k1 };

struct StepItem {
    std::string_view text;  // written with a comma, as the window shows it
    std::string_view key;   // with a point
    double kHz;
    uint8_t refCode;  // R3..R0
};

inline constexpr std::array<StepItem, 12> Steps = {{
    {.text = "100", .key = "100", .kHz = 100, .refCode = 0x0},
    {.text = "50", .key = "50", .kHz = 50, .refCode = 0x1},
    {.text = "25", .key = "25", .kHz = 25, .refCode = 0x2},
    {.text = "15", .key = "15", .kHz = 15, .refCode = 0xD},
    {.text = "12,5", .key = "12.5", .kHz = 12.5, .refCode = 0x4},
    {.text = "10", .key = "10", .kHz = 10, .refCode = 0x8},
    {.text = "9", .key = "9", .kHz = 9, .refCode = 0x9},
    {.text = "6,25", .key = "6.25", .kHz = 6.25, .refCode = 0x5},
    {.text = "5", .key = "5", .kHz = 5, .refCode = 0xA},
    {.text = "3,125", .key = "3.125", .kHz = 3.125, .refCode = 0x6},
    {.text = "3", .key = "3", .kHz = 3, .refCode = 0xC},
    {.text = "1", .key = "1", .kHz = 1, .refCode = 0xB},
}};

enum class Crystal : uint8_t { Xtal4_5MHz, Xtal7_2MHz };

struct CrystalItem {
    std::string_view text;
    std::string_view key;  // in MHz, with a point
    uint32_t nominalKHz;
    uint8_t xs;  // XS bit of IN1
    std::string_view resetText;  // what a bad crystal field is reset to
};

inline constexpr std::array<CrystalItem, 2> Crystals = {{
    {.text = "4,5 МГц", .key = "4.5", .nominalKHz = 4500, .xs = 0, .resetText = "4500"},
    {.text = "7,2 МГц", .key = "7.2", .nominalKHz = 7200, .xs = 1, .resetText = "7200"},
}};

enum class GateTime : uint8_t { Ms4, Ms8, Ms32, Ms64 };

struct GateTimeItem {
    std::string_view text;
    std::string_view key;  // in ms
    uint8_t ms;
    // The chip waits 1-2 ms (4 and 8 ms gates) or 2-3 ms (32 and 64 ms) after a start before it
    // opens the gate; the simulated chip takes the upper end.
    std::chrono::milliseconds waitBeforeCount;
    std::chrono::milliseconds earliestCount;  // the lower end
};

inline constexpr std::array<GateTimeItem, 4> GateTimes = {{
    {.text = "4 ms", .key = "4", .ms = 4, .waitBeforeCount = std::chrono::milliseconds(2),
     .earliestCount = std::chrono::milliseconds(1)},
    {.text = "8 ms", .key = "8", .ms = 8, .waitBeforeCount = std::chrono::milliseconds(2),
     .earliestCount = std::chrono::milliseconds(1)},
    {.text = "32 ms", .key = "32", .ms = 32, .waitBeforeCount = std::chrono::milliseconds(3),
     .earliestCount = std::chrono::milliseconds(2)},
    {.text = "64 ms", .key = "64", .ms = 64, .waitBeforeCount = std::chrono::milliseconds(3),
     .earliestCount = std::chrono::milliseconds(2)},
}};

enum class DoFunction : uint8_t { Open, Lock, EndUc, Io1, Io2 };

struct DoFunctionItem {
    std::string_view text;
    std::string_view key;
    uint8_t code;  // DOC2..DOC0
};

inline constexpr std::array<DoFunctionItem, 5> DoFunctions = {{
    {.text = "Open", .key = "open", .code = 0},
    {.text = "Lock?", .key = "lock", .code = 1},
    {.text = "end-UC", .key = "end-uc", .code = 2},
    {.text = "= IO1", .key = "io1", .code = 5},
    {.text = "= IO2", .key = "io2", .code = 6},
}};

// The next three send the two low bits of their index. The unlock widths are the phase error the
// chip tolerates, in µs.
enum class UnlockWidth : uint8_t { Off, Zero, Ms0_55, Ms1_11 };
inline constexpr std::array<NamedItem, 4> UnlockWidths = {{
    {.text = "OFF", .key = "off"},
    {.text = "0", .key = "0"},
    {.text = "+/-0.55 ms", .key = "0.55"},
    {.text = "+/-1.11 ms", .key = "1.11"},
}};

enum class DeadZone : uint8_t { A, B, C, D };
inline constexpr std::array<NamedItem, 4> DeadZones = {{
    {.text = "A", .key = "A"},
    {.text = "B", .key = "B"},
    {.text = "C", .key = "C"},
    {.text = "D", .key = "D"},
}};

// BO1..BO4: "Low" drives the open-drain output low; BO1 alone can carry the 8 Hz time base.
enum class OutputPin : uint8_t { Open, Low, TimeBase8Hz };
inline constexpr std::array<NamedItem, 3> Bo1Items = {{
    {.text = "Open", .key = "open"},
    {.text = "Low", .key = "low"},
    {.text = "8 Hz out", .key = "8hz"},
}};
inline constexpr std::array<NamedItem, 2> BoItems = {{
    {.text = "Open", .key = "open"},
    {.text = "Low", .key = "low"},
}};

// IO1, IO2: an input, or an output left open or driven low.
enum class IoPin : uint8_t { Input, Open, Low };
inline constexpr std::array<NamedItem, 3> IoItems = {{
    {.text = "INPUT", .key = "input"},
    {.text = "Open", .key = "open"},
    {.text = "Low", .key = "low"},
}};

using tuning::ItemAt;
using tuning::Of;

}  // namespace lc72131
