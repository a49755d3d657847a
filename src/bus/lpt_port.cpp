#include "bus/lpt_port.h"

#include "bus/absent_port.h"

namespace {

AbsentPort& NotConnected() {
    static AbsentPort port;
    return port;
}

PortIo* installed = nullptr;

}  // namespace

void InstallPortIo(PortIo& io) { installed = &io; }

PortIo& InstalledPortIo() { return installed != nullptr ? *installed : NotConnected(); }

void SetLptLine(int32_t line, uint8_t level) {
    PortIo& io = InstalledPortIo();
    auto value = static_cast<uint8_t>(io.Read(LptDataPort) & 0xFFu);
    const auto mask = static_cast<uint8_t>(1u << line);
    if (level != 0) {
        value = static_cast<uint8_t>(value | mask);
    } else {
        value = static_cast<uint8_t>(value & ~mask);
    }
    io.Write(LptDataPort, value);
}

int32_t GetLptStatusLine(int32_t index) {
    const auto status = static_cast<int16_t>(InstalledPortIo().Read(LptStatusPort));
    return (status >> (7 - index)) & 1;
}
