#pragma once

// A run without a window or a display (--headless): the chips' models and the 100 ms cycle of the chip
// in front, the trace and the rigctl server, as the settings file says; warnings on standard error.
// SIGTERM and SIGINT end it cleanly: the lines at their idle levels, the trace whole, the settings
// written. A rigctl port that cannot be bound ends it with status 1, so that a service manager
// starts it again.

#include "cli/command_line.h"

struct RunSettings;

int RunHeadless(int argc, char* argv[], const Options& options, RunSettings& settings);
