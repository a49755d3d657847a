#include "window/window_looks.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "widgets/glyphs.h"
#include "widgets/window_style.h"
#include "ui_main_form.h"

namespace {

// Liberation Sans is metric-compatible with Arial and close to the classic 8-point dialog font.
QFont PixelFont(int pixels, bool bold = false, bool italic = false, bool underline = false,
                const QString& family = QStringLiteral("Liberation Sans")) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

// The classic system colours the window's description names.
const QColor ClGray(128, 128, 128);

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

}  // namespace

// Before the form is built: every control is then created in the window's font and style, instead
// of each being restyled and laid out again afterwards. The message boxes share them.
void PrepareWindowLooks() {
    WindowStyle::Install();
    const QFont font = PixelFont(11);
    if (QApplication::font() != font) {
        QApplication::setFont(font);
    }
}

void ApplyWindowLooks(QWidget& window, Ui::MainForm& f) {
    window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window.setFixedSize(568, 488);
    window.setWindowIcon(ApplicationIcon());

    f.Label16->setFont(PixelFont(11, true, true, true));
    SetTextColour(f.Label16, ClGray);

    // The two pages' tuning fields look alike.
    for (QLineEdit* divider : {f.Divider_Edit, f.LM_Divider_Edit}) {
        divider->setFont(PixelFont(13, true));
    }
    for (QLineEdit* frequency : {f.Freq_Edit, f.RXFreq_Edit, f.LM_Freq_Edit, f.LM_RXFreq_Edit}) {
        frequency->setFont(PixelFont(11, true));
    }
    for (QLineEdit* reception : {f.RXFreq_Edit, f.LM_RXFreq_Edit}) {
        QPalette rx = reception->palette();
        rx.setColor(QPalette::Base, window.palette().color(QPalette::Button));
        reception->setPalette(rx);
    }
    SetTextColour(f.Div_Label, QColor(0, 84, 227));
    SetTextColour(f.LM_Div_Label, QColor(0, 84, 227));

    f.X_Label->setFont(PixelFont(11, false, false, false, QStringLiteral("Liberation Mono")));
    SetTextColour(f.X_Label, ClGray);
    // The spinner's cell is opaque, as it sits on the group's frame line: turning it repaints
    // only the cell, not the group and the page beneath it.
    f.X_Label->setAutoFillBackground(true);
    f.Status_Label->setFont(PixelFont(11, true));
    SetTextColour(f.Status_Label, Qt::red);

    // The status indicators show what the chip says; the user cannot change them.
    for (QCheckBox* indicator : {f.IO1_CheckBox, f.IO2_CheckBox, f.PLL_CheckBox, f.DO_CheckBox}) {
        indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    for (QToolButton* up : {f.DivUp_SpeedButton, f.LM_DivUp_SpeedButton}) {
        up->setIcon(QPixmap::fromImage(ArrowGlyph(true)));
        up->setIconSize(QSize(13, 13));
    }
    for (QToolButton* down : {f.DivDown_SpeedButton, f.LM_DivDown_SpeedButton}) {
        down->setIcon(QPixmap::fromImage(ArrowGlyph(false)));
        down->setIconSize(QSize(13, 13));
    }
    const QIcon send = SendGlyph();
    for (QPushButton* button : {f.Send_BitBtn, f.LM_Send_BitBtn}) {
        button->setIcon(send);
        button->setIconSize(QSize(18, 18));
        button->setAutoDefault(true);  // a focused button answers Enter as well as Space
    }

    // Labels size themselves to their text, except the spinner's fixed cell; those of the pages
    // behind the first only when their page is first shown, which spares the start the setting of
    // their texts.
    for (QLabel* label : window.findChildren<QLabel*>()) {
        const bool behind = f.LM7001_TabSheet->isAncestorOf(label) || f.Setup_TabSheet->isAncestorOf(label);
        if (label != f.X_Label && !behind) {
            label->adjustSize();
        }
    }
    for (QWidget* page : {f.LM7001_TabSheet, f.Setup_TabSheet}) {
        new LabelsSizedWhenShown(page);
    }
}

LabelsSizedWhenShown::LabelsSizedWhenShown(QWidget* page) : QObject(page) { page->installEventFilter(this); }

bool LabelsSizedWhenShown::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        for (QLabel* label : static_cast<QWidget*>(watched)->findChildren<QLabel*>()) {
            label->adjustSize();
        }
        watched->removeEventFilter(this);
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}
