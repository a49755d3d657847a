#pragma once

#include <cstdint>
#include <deque>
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
    bool holdData = false;             // when set, writes are recorded but `data` keeps its value
    std::deque<uint16_t> statusQueue;  // when not empty, each status read takes the next value from it

    uint16_t Read(uint16_t address) override {
        if (address != LptDataPort && !statusQueue.empty()) {
            status = statusQueue.front();
            statusQueue.pop_front();
        }
        const uint16_t value = address == LptDataPort ? data : status;
        accesses.push_back({false, address, value});
        return value;
    }
    void Write(uint16_t address, uint8_t value) override {
        accesses.push_back({true, address, value});
        if (address == LptDataPort && !holdData) {
            data = value;
        }
    }
};
