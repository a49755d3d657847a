#pragma once

// F1 explains the control in focus: its What's This text (or that of the nearest group around it that
// has one) opens beside it, as Shift+F1 does in Qt. Knows no chip.

class QWidget;

// Installs F1 on `window` and its children.
void ExplainFocusOnF1(QWidget& window);

// Opens the What's This text of `widget`, or of the nearest parent that has one, beside it; false when
// neither has one.
bool ExplainWidget(QWidget& widget);
