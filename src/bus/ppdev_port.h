#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "bus/lpt_port.h"

// The parallel port through the Linux ppdev driver (/dev/parportN). Needs read-write access to the
// device node, which members of group lp have; no root, no I/O permissions.
class PpdevPort final : public PortIo {
public:
    struct OpenResult {
        std::unique_ptr<PpdevPort> port;  // null when the port could not be opened or claimed
        int error = 0;                    // errno of the step that failed
        std::string failedStep;           // "open", "claim", ... for diagnostics
    };

    // Opens and claims the device, exclusively if the kernel lets us, shared otherwise. A claim
    // that blocks (another driver holds the port) is given up after `claimTimeout`.
    static OpenResult Open(const std::string& device,
                           std::chrono::milliseconds claimTimeout = std::chrono::milliseconds(2000));

    ~PpdevPort() override;
    PpdevPort(const PpdevPort&) = delete;
    PpdevPort& operator=(const PpdevPort&) = delete;

    // A failed read gives 0xFF, as a port with nothing on it would; a failed write is dropped.
    uint16_t Read(uint16_t address) override;
    void Write(uint16_t address, uint8_t value) override;

private:
    explicit PpdevPort(int fd) : fd_(fd) {}
    int fd_;
};
