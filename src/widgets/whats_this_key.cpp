#include "widgets/whats_this_key.h"

#include <QApplication>
#include <QHelpEvent>
#include <QShortcut>
#include <QWidget>

bool ExplainWidget(QWidget& widget) {
    // Where Qt's own Shift+F1 opens it: at the text cursor of a field, in the middle of anything else.
    const QPoint at = widget.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    const QPoint local = widget.rect().contains(at) ? at : widget.rect().center();
    // A help event goes on to the parents until one of them has a text (a widget without one ignores it).
    QHelpEvent help(QEvent::WhatsThis, local, widget.mapToGlobal(local));
    return QApplication::sendEvent(&widget, &help) && help.isAccepted();
}

void ExplainFocusOnF1(QWidget& window) {
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, &window, [&window] {
        QWidget* focus = QApplication::focusWidget();
        ExplainWidget(focus != nullptr && window.isAncestorOf(focus) ? *focus : window);
    });
}
