#pragma once

// The --port entry of a PC parallel port through the kernel's ppdev driver (/dev/parportN, or
// ppdev:/dev/parportN): opens the device for real, or says why not and what cures it.

#include "ports/registry.h"

PortRegistry::Backend PpdevBackend();
