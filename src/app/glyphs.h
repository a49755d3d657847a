#pragma once

#include <QIcon>
#include <QImage>

// Button pictures and the application's icon, drawn in code.
QImage ArrowGlyph(bool up);       // 13 x 13, background transparent
QIcon SendGlyph();                // 18 x 18: enabled and disabled pictures
QIcon ApplicationIcon();
