#pragma once

#include <QIcon>
#include <QImage>

// Button pictures, drawn in code, and the application's icon.
QImage ArrowGlyph(bool up);       // 13 x 13, background transparent
QIcon SendGlyph();                // 18 x 18: enabled and disabled pictures
QIcon ApplicationIcon();          // the installed SVG icon, from the program's resources
