#pragma once

#include <cstdint>

// The two registers of the parallel port the chip is wired to. The program touches no other address.
inline constexpr uint16_t LptDataPort = 0x378;    // D0..D7: CE, CL and DI live here
inline constexpr uint16_t LptStatusPort = 0x379;  // bits 7..3: DO is read from one of them

// Raw register access. Read returns a 16-bit value of which only the low 8 bits are the register.
class PortIo {
public:
    virtual ~PortIo() = default;
    virtual uint16_t Read(uint16_t address) = 0;
    virtual void Write(uint16_t address, uint8_t value) = 0;
};

// Every port access of the program goes through the installed PortIo. Until one is installed,
// the port reads as not connected (0xFF) and writes go nowhere.
void InstallPortIo(PortIo& io);
PortIo& InstalledPortIo();

// Drives data line `line` (0..7) high for any non-zero level, low for 0, by one read and one
// write of the data register. The other seven bits are written back as read.
void SetLptLine(int32_t line, uint8_t level);

// Level (0 or 1) of status line `index` (0..4), which is bit 7 - index of the status register.
int32_t GetLptStatusLine(int32_t index);
