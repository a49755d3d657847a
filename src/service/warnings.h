#pragma once

// The program's warnings (a port that cannot be used or is lost, a trace or settings file that cannot
// be written, a rigctl port that cannot be bound) also go to standard error, so that a terminal or the
// journal keeps them, with a window or without one. Each is one block with the box's line breaks: its
// first line starts with "lptsynth:", the rest are indented, and a command stays on a line of its own.
// Under systemd each block is one journal entry.

#include <QString>

// The block of one warning, ending in a line break: empty lines and trailing blanks dropped.
QString WarningBlock(const QString& text);

void WarnOnStandardError(const QString& text);

// The same road for what is news and not trouble (the line that says a run is up): in the journal it
// is an entry of priority info, so "journalctl -p warning" leaves it out.
void SayOnStandardError(const QString& text);
