#pragma once

// What the tuning fields of both chip pages share: the messages of a refused entry and the way the
// fields are read and written.

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QString>
#include <string>

namespace entry {

inline const QString DividerOutOfRange = QStringLiteral("Внимание! Недопустимое значение делителя!");
inline const QString NotANumber = QStringLiteral("Введено неверное значение частоты!\n(Неверно указано дробное число)");
inline const QString OffTheGrid =
    QStringLiteral("Введено неверное значение частоты!\n(Частота не соответствует выбранному шагу сетки)");

inline std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

inline QString Q(const std::string& text) { return QString::fromStdString(text); }

// A text the program writes is no longer the user's: the field is no longer marked changed.
inline void SetTextUnmodified(QLineEdit* edit, const std::string& text) {
    edit->setText(Q(text));
    edit->setModified(false);
}

// The masked IF field's positions with the blanks at the end removed; inner blanks stay, so that
// "1 700" fails the conversion. (text() would drop every blank.)
inline std::string IfFieldText(const QLineEdit* field) {
    QString shown = field->displayText();
    while (shown.endsWith(QLatin1Char(' '))) {
        shown.chop(1);
    }
    return shown.toStdString();
}

// The reception field looks like a field to type in only while the IF option is on.
inline void SetReceptionFieldLook(QLineEdit* field, bool usable) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, usable ? QApplication::palette().color(QPalette::Base)
                                            : QApplication::palette().color(QPalette::Button));
    field->setPalette(palette);
}

}  // namespace entry
