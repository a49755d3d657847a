#pragma once

// A port that works for a number of accesses and then fails as an unplugged adapter does: it reports
// its fault, reads 0xFF and drops its writes.

#include <cerrno>

#include "bus/lpt_port.h"

class FailingPort final : public PortIo {
public:
    FailingPort(PortIo& inner, int accessesBeforeFailing) : inner_(inner), left_(accessesBeforeFailing) {}

    uint16_t Read(uint16_t address) override { return Working() ? inner_.Read(address) : 0xFF; }
    void Write(uint16_t address, uint8_t value) override {
        if (Working()) {
            inner_.Write(address, value);
        }
    }

    int accesses = 0;

private:
    bool Working() {
        ++accesses;
        if (left_ > 0) {
            --left_;
            return true;
        }
        ReportFault(ENODEV, "test access");
        return false;
    }

    PortIo& inner_;
    int left_;
};
