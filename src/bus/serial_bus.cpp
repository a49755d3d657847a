#include "bus/serial_bus.h"

#include "bus/lpt_port.h"

namespace {

constexpr int AddressBits = 8;
constexpr int FrameBits = 24;

}  // namespace

SerialBus::SerialBus(BusLines lines, uint32_t delayCount) : lines_(lines), delayCount_(delayCount) {}

void SerialBus::BusDelay() {
    for (uint32_t i = 0; i < delayCount_; ++i) {
        // The empty asm claims to read and change the counter, so the optimiser has to keep every
        // iteration; the counter stays in a register and no memory is touched.
        __asm__ __volatile__("" : "+r"(i));
    }
}

void SerialBus::WriteBusBit(uint8_t bit) {
    SetLptLine(lines_.cl, 0);
    BusDelay();
    SetLptLine(lines_.di, bit);
    BusDelay();
    SetLptLine(lines_.cl, 1);
    BusDelay();
}

int32_t SerialBus::ReadBusBit() {
    SetLptLine(lines_.cl, 0);
    BusDelay();
    const int32_t level = GetLptStatusLine(lines_.doIndex);
    SetLptLine(lines_.cl, 1);
    BusDelay();
    return level;
}

void SerialBus::SendAddress(uint8_t address) {
    SetLptLine(lines_.ce, 0);
    BusDelay();
    WriteBits(address, AddressBits);
    SetLptLine(lines_.ce, 1);
    BusDelay();
}

// Least significant bit first, for addresses and frames alike.
void SerialBus::WriteBits(uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        WriteBusBit(static_cast<uint8_t>((value >> i) & 1u));
    }
}

void SerialBus::WriteFrames(uint32_t in1, uint32_t in2) {
    SendAddress(AddrIN1);
    WriteBits(in1, FrameBits);
    SendAddress(AddrIN2);  // its opening CE low ends IN1
    WriteBits(in2, FrameBits);
    SetLptLine(lines_.ce, 0);  // ends IN2; the next transfer's opening supplies the gap
}

void SerialBus::BeginRead() {
    SetLptLine(lines_.ce, 0);
    SetLptLine(lines_.cl, 1);
    BusDelay();
    WriteBits(AddrOUT, AddressBits);
    SetLptLine(lines_.ce, 1);
    BusDelay();
}

void SerialBus::EndRead() {
    SetLptLine(lines_.ce, 0);
    BusDelay();
}

uint32_t SerialBus::ReadFrame() {
    BeginRead();
    uint32_t frame = 0;
    for (int i = 0; i < FrameBits; ++i) {
        frame = (frame << 1) | static_cast<uint32_t>(ReadBusBit() & 1);
    }
    EndRead();
    return frame;
}
