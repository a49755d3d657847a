#pragma once

// The --port entries of the adapters that present themselves as a parallel port: a GPIO chip
// (gpio:CHIP:MAP) and an FTDI adapter in bit-bang mode (ftdi[:SERIAL][:MAP]). Each checks its text
// for the command line and opens its device for real, or says why not and what cures it.

#include "bus/port_registry.h"

PortRegistry::Backend GpioBackend();
PortRegistry::Backend FtdiBackend();
