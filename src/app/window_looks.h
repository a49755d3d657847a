#pragma once

class QWidget;
namespace Ui {
class MainForm;
}

// Fonts, colours, pictures and window frame that the form description cannot carry: pixel-sized
// fonts, the fixed window, the button glyphs, and labels that size themselves to their text.
void PrepareWindowLooks();  // before the form is built
void ApplyWindowLooks(QWidget& window, Ui::MainForm& form);
