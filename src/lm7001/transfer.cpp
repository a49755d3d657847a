#include "lm7001/transfer.h"

#include "lm7001/frame.h"

namespace lm7001 {

BusScript WriteScript(uint32_t word) {
    BusScript script(4 * 2 + FrameBits * 6);
    // CL falls before CE rises, so the frame holds only the 24 rising edges of its bits.
    script.Set(BusStep::Cl, 0);
    script.Delay();
    script.Set(BusStep::Ce, 1);
    script.Delay();
    for (int i = 0; i < FrameBits; ++i) {
        script.Set(BusStep::Di, static_cast<uint8_t>((word >> i) & 1u));
        script.Delay();
        script.Set(BusStep::Cl, 1);
        script.Delay();
        script.Set(BusStep::Cl, 0);
        script.Delay();
    }
    script.Set(BusStep::Ce, 0);  // the chip takes the word as CE falls
    script.Delay();
    script.Set(BusStep::Cl, 1);
    script.Delay();
    script.Set(BusStep::Di, 0);
    return script;
}

void WriteWord(SerialBus& bus, uint32_t word) { bus.Run(WriteScript(word)); }

}  // namespace lm7001
