#pragma once

// The --port entry of an FTDI adapter in bit-bang mode (ftdi[:SERIAL][:MAP]): checks its text for
// the command line and opens the adapter for real, or says why not and what cures it.

#include "ports/registry.h"

PortRegistry::Backend FtdiBackend();
