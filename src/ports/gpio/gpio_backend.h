#pragma once

// The --port entry of a GPIO chip (gpio:CHIP:MAP): checks its text for the command line and opens
// the chip's lines for real, or says why not and what cures it.

#include "ports/registry.h"

PortRegistry::Backend GpioBackend();
