#include "service/warnings.h"

#include <cstdio>

void WarnOnStandardError(const QString& text) {
    QString line = text.simplified();  // the box's line breaks become spaces
    std::fprintf(stderr, "lptsynth: %s\n", qPrintable(line));
    std::fflush(stderr);
}
