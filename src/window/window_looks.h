#pragma once

#include <QObject>

class QWidget;
namespace Ui {
class MainForm;
}

// Fonts, colours, pictures and window frame that the form description cannot carry: pixel-sized
// fonts, the fixed window, the button glyphs, and labels that size themselves to their text.
void PrepareWindowLooks();  // before the form is built
void ApplyWindowLooks(QWidget& window, Ui::MainForm& form);

// Sizes a page's labels to their texts the first time the page is shown, then goes.
class LabelsSizedWhenShown : public QObject {
    Q_OBJECT

public:
    explicit LabelsSizedWhenShown(QWidget* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
