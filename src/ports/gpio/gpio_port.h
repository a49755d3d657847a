#pragma once

// A GPIO chip of the kernel's character-device interface (uAPI v2) presented as a parallel port: the
// lines the MAP names for d0..d7 are driven, those it names for the status lines are read; unmapped
// data lines go nowhere and unmapped status lines read 1. The system calls go through GpioSyscalls.
// The lines are requested once, as "lptsynth", and released when the port is destroyed.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ports/gpio/gpio_syscalls.h"
#include "ports/line_map.h"
#include "bus/lpt_port.h"

class GpioPort final : public PortIo {
public:
    static constexpr const char* Consumer = "lptsynth";

    struct OpenResult {
        std::unique_ptr<GpioPort> port;  // null when the lines could not be had
        int error = 0;                   // errno of the step that failed
        // "kind", "open", "chip", "offset", "busy", "request", "levels", "config"
        std::string failedStep;
        std::string chipName;   // the kernel's name and label of the chip, once known
        uint32_t chipLines = 0;  // how many lines it has, once known
        std::string portLine;   // "offset", "busy": the port line concerned ("d0", "ack")
        uint32_t line = 0;      // its line offset
        std::string consumer;   // "busy": who holds the line, if the kernel says
    };

    // Opens the chip, checks each mapped line, then requests them all in one request: the data lines
    // as they are, read, and made outputs at the levels read, so that nothing on them moves; the
    // status lines as inputs with pull-up where the chip has one.
    static OpenResult Open(GpioSyscalls& system, const std::string& chip, const LineMap& map);

    // The start-up warning: the chip, the reason, the cure, and the simulated chip to try instead.
    static std::string WarningText(const std::string& chip, const OpenResult& failure);
    // The warning when the chip fails while the program runs (a USB expander unplugged).
    static std::string FaultText(const std::string& chip, const PortFault& fault);

    ~GpioPort() override;

    // The data register is kept here; a write changes the lines that changed, in one ioctl.
    uint16_t Read(uint16_t address) override;
    void Write(uint16_t address, uint8_t value) override;

private:
    GpioPort(GpioSyscalls& system, int requestFd, const LineMap& map, uint8_t data);

    GpioSyscalls& system_;
    int requestFd_;
    std::array<int, LineMap::DataLines> dataIndex_{};      // index in the request, -1 unmapped
    std::array<int, LineMap::StatusLines> statusIndex_{};  // index in the request, -1 unmapped
    uint64_t statusMask_ = 0;
    uint8_t data_;
};
