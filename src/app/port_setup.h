#pragma once

#include <QString>
#include <memory>

#include "bus/lpt_port.h"

// The port the program talks to: the simulated chip, or the parallel port device. A device that
// cannot be opened or claimed leaves the program running on a port that is not connected, with a
// warning that says why.
struct PortChoice {
    std::unique_ptr<PortIo> port;
    QString warning;  // empty when the port is usable
};

PortChoice OpenPort(bool simulate, const QString& device);

// The start-up warning for a device that could not be used: the device, the system's reason,
// what usually cures it, and the simulated chip as a way to try the program without hardware.
QString PortWarningText(const QString& device, int error);
