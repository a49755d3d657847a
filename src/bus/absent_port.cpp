#include "bus/absent_port.h"

uint16_t AbsentPort::Read(uint16_t /*address*/) { return 0xFF; }

void AbsentPort::Write(uint16_t /*address*/, uint8_t /*value*/) {}
