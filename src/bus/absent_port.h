#pragma once

#include "bus/lpt_port.h"

// A port that is not there: every register reads 0xFF (floating lines) and writes go nowhere.
class AbsentPort final : public PortIo {
public:
    uint16_t Read(uint16_t address) override;
    void Write(uint16_t address, uint8_t value) override;
};
