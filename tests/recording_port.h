#pragma once

#include <cstdint>
#include <vector>

#include "bus/lpt_port.h"

// A port that remembers every access and holds the two registers in memory, for tests that
// check the exact sequence of reads and writes.
class RecordingPort final : public PortIo {
public:
    struct Access {
        bool write;
        uint16_t address;
        uint16_t value;  // value written, or value returned by the read
        bool operator==(const Access&) const = default;
    };

    uint16_t data = 0;    // what a read of the data register returns (may carry high bits)
    uint16_t status = 0;  // what a read of the status register returns
    std::vector<Access> accesses;

    uint16_t Read(uint16_t address) override {
        const uint16_t value = address == LptDataPort ? data : status;
        accesses.push_back({false, address, value});
        return value;
    }
    void Write(uint16_t address, uint8_t value) override {
        accesses.push_back({true, address, value});
        if (address == LptDataPort) {
            data = value;
        }
    }
};
