#include "app/focus_exit.h"

#include <QApplication>
#include <QWidget>

#include "app/event_guard.h"

FocusWatch::FocusWatch(QWidget* area, Kind kind, std::function<void()> handler)
    : QObject(area), area_(area), kind_(kind), handler_(std::move(handler)) {
    focusInside_ = Contains(area, QApplication::focusWidget());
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

void FocusWatch::FocusChanged(QWidget* /*old*/, QWidget* now) {
    if (area_ == nullptr || now == nullptr || now->window() != area_->window()) {
        return;
    }
    const bool wasInside = focusInside_;
    focusInside_ = Contains(area_, now);
    const bool fires = kind_ == Kind::Exit ? (wasInside && !focusInside_) : (!wasInside && focusInside_);
    if (fires) {
        RunGuarded(handler_);
    }
}
