#pragma once

#include <cstdint>

// Iterations of one bus delay. The bus clock rate follows from it and the processor's speed alone.
inline constexpr uint32_t BusDelayCount = 70000;

// Address bytes that open each frame on the chip's three-wire bus.
inline constexpr uint8_t AddrIN1 = 0x28;  // control frame IN1, written
inline constexpr uint8_t AddrIN2 = 0x29;  // control frame IN2, written
inline constexpr uint8_t AddrOUT = 0x2A;  // status frame, read

// Which port line carries each bus line: data bits 0..7 for CE, CL and DI, status line index 0..4
// for DO. Taken once when a transfer starts, so it cannot change half-way.
struct BusLines {
    int32_t ce;
    int32_t cl;
    int32_t di;
    int32_t doIndex;
};

// The bit timing and the two transfers of the three-wire bus. Every line change is one SetLptLine,
// every DO sample one GetLptStatusLine; between changes the bus only spins BusDelay.
// Idle levels, before and after every transfer: CE low, CL high, DI low.
class SerialBus {
public:
    explicit SerialBus(BusLines lines, uint32_t delayCount = BusDelayCount);
    virtual ~SerialBus() = default;

    // Busy-waits delayCount iterations of an empty loop. Virtual only so tests can see where delays fall.
    virtual void BusDelay();

    // CL low; DI := bit (any non-zero is high); CL high: the chip takes the bit on the rising edge.
    void WriteBusBit(uint8_t bit);
    // CL low; DO sampled while CL is low; CL high. Returns the raw DO level, 0 or 1.
    int32_t ReadBusBit();
    // Address phase of a write: CE low, the eight address bits least significant first, CE high.
    void SendAddress(uint8_t address);

    // The whole write transfer: IN1 and IN2 each after its address, position 1 (bit 0) first.
    // Ends with CE low and returns at once, without a delay.
    void WriteFrames(uint32_t in1, uint32_t in2);

    // Read transfer up to the first data bit: CE low, CL high, the address 0x2A, CE high.
    void BeginRead();
    // Ends the read transfer: CE low, then one delay.
    void EndRead();
    // BeginRead, 24 ReadBusBit, EndRead. The first bit received becomes bit 23 of the result.
    uint32_t ReadFrame();

private:
    void WriteBits(uint32_t value, int count);

    BusLines lines_;
    uint32_t delayCount_;
};
