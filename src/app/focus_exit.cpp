#include "app/focus_exit.h"

#include <QApplication>
#include <QWidget>

#include "app/event_guard.h"

FocusWatch::FocusWatch(QWidget* area, Kind kind, std::function<void()> handler)
    : QObject(area), area_(area), kind_(kind), handler_(std::move(handler)) {
    connect(qApp, &QApplication::focusChanged, this, &FocusWatch::FocusChanged);
}

void FocusWatch::OnExit(QWidget* area, std::function<void()> handler) {
    new FocusWatch(area, Kind::Exit, std::move(handler));
}

void FocusWatch::OnEnter(QWidget* area, std::function<void()> handler) {
    new FocusWatch(area, Kind::Enter, std::move(handler));
}

bool FocusWatch::Contains(const QWidget* area, const QWidget* widget) {
    return widget != nullptr && (widget == area || area->isAncestorOf(widget));
}

void FocusWatch::FocusChanged(QWidget* old, QWidget* now) {
    if (area_ == nullptr || old == nullptr || now == nullptr || old->window() != now->window() ||
        now->window() != area_->window()) {
        return;
    }
    const bool wasInside = Contains(area_, old);
    const bool isInside = Contains(area_, now);
    const bool fires = kind_ == Kind::Exit ? (wasInside && !isInside) : (!wasInside && isInside);
    if (fires) {
        RunGuarded(handler_);
    }
}
