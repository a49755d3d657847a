#pragma once

// The lists of the LM7001 page, written once: what the window shows, the name the settings file
// writes each item by, and what each item means to the chip. The chip takes one 24-bit word: divider
// N in bits 0-13, two test bits (always 0), the band outputs BO1-BO3, the 8 Hz time base TB, the
// reference code R0-R2 and the input S.

#include <array>
#include <cstdint>
#include <string_view>

#include "tuning/list_items.h"
#include "tuning/tuning.h"

namespace lm7001 {

inline constexpr tuning::DividerLimits DividerLimits{1, 16383};  // 14 bits

enum class Input : uint8_t { Fm, Am };

struct InputItem {
    std::string_view text;
    std::string_view key;              // in the settings file
    uint8_t s;                         // the S bit: 1 selects the FM input
    int32_t defaultIntermediateKHz;    // the usual IF of that input, shown until the user types another
};

// FM receivers use a 10.7 MHz IF. For AM, 450 kHz rather than 455: with the references the chip is
// known to take (25, 50, 100 kHz) a reception frequency VCO - 450 kHz stays on the grid, VCO - 455 never.
inline constexpr std::array<InputItem, 2> Inputs = {{
    {.text = "FM", .key = "FM", .s = 1, .defaultIntermediateKHz = 10700},
    {.text = "AM", .key = "AM", .s = 0, .defaultIntermediateKHz = 450},
}};

enum class Reference : uint8_t { k100, k50, k25 };

struct ReferenceItem {
    std::string_view text;
    std::string_view key;  // in the settings file, in kHz
    double kHz;
    uint8_t code;  // R2 R1 R0
};

// Only the codes confirmed by working drivers and their known frames; the chip's AM references
// (1, 5, 9, 10 kHz) are left out until their codes are confirmed.
inline constexpr std::array<ReferenceItem, 3> References = {{
    {.text = "100", .key = "100", .kHz = 100, .code = 0b000},
    {.text = "50", .key = "50", .kHz = 50, .code = 0b100},
    {.text = "25", .key = "25", .kHz = 25, .code = 0b010},
}};

// BO1-BO3 are open-drain outputs: "Low" switches the output on.
enum class BandOutput : uint8_t { Open, Low };
inline constexpr std::array<tuning::NamedItem, 2> BandOutputItems = {{
    {.text = "Open", .key = "open"},
    {.text = "Low", .key = "low"},
}};

using tuning::ItemAt;
using tuning::Of;

}  // namespace lm7001
