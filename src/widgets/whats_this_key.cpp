#include "widgets/whats_this_key.h"

#include <QApplication>
#include <QHelpEvent>
#include <QShortcut>
#include <QWidget>

#include "widgets/event_guard.h"

bool ExplainWidget(QWidget& widget) {
    // At the text cursor of a field, as Qt's own Shift+F1 opens it; in the middle of anything else.
    const QRect cursor = widget.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint local = cursor.isValid() && widget.rect().contains(cursor.center()) ? cursor.center() : widget.rect().center();
    // A help event goes on to the parents until one of them has a text (a widget without one ignores it).
    QHelpEvent help(QEvent::WhatsThis, local, widget.mapToGlobal(local));
    return QApplication::sendEvent(&widget, &help) && help.isAccepted();
}

void ExplainFocusOnF1(QWidget& window) {
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, &window, Guarded([&window] {
        QWidget* focus = QApplication::focusWidget();
        ExplainWidget(focus != nullptr && window.isAncestorOf(focus) ? *focus : window);
    }));
}
