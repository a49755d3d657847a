#include "lc72131/transfer.h"

namespace lc72131 {

void AppendAddress(BusScript& script, uint8_t address) {
    script.Set(BusStep::Ce, 0);
    script.Delay();
    script.WriteBitsLsbFirst(address, AddressBits);
    script.Set(BusStep::Ce, 1);
    script.Delay();
}

BusScript WriteScript(uint32_t in1, uint32_t in2) {
    BusScript script(2 * (2 + 6 * (AddressBits + FrameBits)) + 1);
    AppendAddress(script, AddrIN1);
    script.WriteBitsLsbFirst(in1, FrameBits);
    AppendAddress(script, AddrIN2);  // its opening CE low ends IN1
    script.WriteBitsLsbFirst(in2, FrameBits);
    script.Set(BusStep::Ce, 0);  // ends IN2; the next transfer's opening supplies the gap
    return script;
}

BusScript ReadScript(bool sampleDoAfter) {
    BusScript script(5 + 6 * AddressBits + 5 * FrameBits + 3);
    script.Set(BusStep::Ce, 0);
    script.Set(BusStep::Cl, 1);
    script.Delay();
    script.WriteBitsLsbFirst(AddrOUT, AddressBits);
    script.Set(BusStep::Ce, 1);
    script.Delay();
    for (int i = 0; i < FrameBits; ++i) {
        script.ReadBit();
    }
    script.Set(BusStep::Ce, 0);
    script.Delay();
    if (sampleDoAfter) {
        script.Sample();
    }
    return script;
}

void SendAddress(SerialBus& bus, uint8_t address) {
    BusScript script;
    AppendAddress(script, address);
    bus.Run(script);
}

void WriteFrames(SerialBus& bus, uint32_t in1, uint32_t in2) { bus.Run(WriteScript(in1, in2)); }

uint32_t ReadFrame(SerialBus& bus) {
    uint32_t frame = 0;
    bus.Run(ReadScript(), [&frame](int32_t level) { frame = (frame << 1) | static_cast<uint32_t>(level & 1); });
    return frame;
}

}  // namespace lc72131
