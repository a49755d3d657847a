#pragma once

// The LM7001 page's settings and rules, without the page: input, reference, divider and its
// entries, intermediate frequency, band and time-base outputs, continuous sending.

#include <array>
#include <cstdint>

#include "lm7001/frame.h"
#include "lm7001/lists.h"
#include "tuning/tuner.h"

namespace lm7001 {

class Synthesizer {
public:
    // The page as the program starts: FM input, 100 kHz reference, divider 1107, IF 10700 kHz.
    Synthesizer();

    tuning::Tuner tuner;
    Input input = Input::Fm;
    Reference reference = Reference::k100;
    std::array<BandOutput, 3> bandOutputs{};
    bool timeBase = false;
    bool autoSend = false;  // continuous sending

    // The intermediate frequency follows the input while it is still the other input's usual one.
    // True when it followed.
    bool SetInput(Input newInput);
    void SetReference(Reference newReference);

    Settings Frame() const;
    uint32_t Word() const { return ComposeWord(Frame()); }
};

}  // namespace lm7001
