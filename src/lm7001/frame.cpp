#include "lm7001/frame.h"

namespace lm7001 {

uint32_t ComposeWord(const Settings& s) {
    uint32_t word = s.divider & 0x3FFFu;  // bits 14, 15: the test bits stay 0
    for (int i = 0; i < 3; ++i) {
        if (s.bandOutputs[static_cast<std::size_t>(i)] == BandOutput::Low) {
            word |= 1u << (16 + i);
        }
    }
    word |= (s.timeBase ? 1u : 0u) << 19;
    word |= static_cast<uint32_t>(Of(References, s.reference).code) << 20;
    word |= static_cast<uint32_t>(Of(Inputs, s.input).s) << 23;
    return word;
}

}  // namespace lm7001
