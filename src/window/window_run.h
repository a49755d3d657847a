#pragma once

// A run with the window: the application with its display (a run without one is told in one line and
// ends with its own status), then the run's steps with the window as their face.

#include <QString>

#include "cli/command_line.h"

struct RunSettings;

int RunWindow(int argc, char* argv[], const Options& options, RunSettings& settings);

// A warning on standard error and in a box.
void WarnInWindow(const QString& text);
