#pragma once

// The program's warnings (a port that cannot be used or is lost, a trace or settings file that cannot
// be written, a rigctl port that cannot be bound) also go to standard error, one line each with its
// cure, so that a terminal or the journal keeps them, with a window or without one.

#include <QString>

void WarnOnStandardError(const QString& text);
