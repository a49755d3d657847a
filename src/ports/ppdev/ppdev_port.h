#pragma once

// The parallel port through the Linux ppdev driver (/dev/parportN). Needs read-write access to the
// device node, which members of group lp have; no root, no I/O permissions. A failing ioctl once the
// port is open is reported as the port's fault.

#include <chrono>
#include <memory>
#include <string>

#include "bus/lpt_port.h"

class PpdevPort final : public PortIo {
public:
    struct OpenResult {
        std::unique_ptr<PpdevPort> port;  // null when the port could not be opened or claimed
        int error = 0;                    // errno of the step that failed
        std::string failedStep;           // "path", "kind", "open", "claim", "data direction"
    };

    // Opens and claims the device, exclusively if the kernel lets us, shared otherwise. Only a
    // character device of the parallel-port driver is opened, and without blocking; a claim that
    // blocks (another driver holds the port) is given up after `claimTimeout`.
    static OpenResult Open(const std::string& device,
                           std::chrono::milliseconds claimTimeout = std::chrono::milliseconds(2000));

    // The start-up warning for a device that could not be used: the device, the reason, what
    // usually cures it, and the simulated chip as a way to try the program without hardware.
    static std::string WarningText(const std::string& device, const OpenResult& failure);
    // The warning when an open port fails while the program runs.
    static std::string FaultText(const std::string& device, const PortFault& fault);

    ~PpdevPort() override;

    uint16_t Read(uint16_t address) override;
    void Write(uint16_t address, uint8_t value) override;

private:
    explicit PpdevPort(int fd) : fd_(fd) {}
    bool Ioctl(unsigned long request, void* argument, const char* what);
    int fd_;
};
