#include "widgets/focus_exit.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <memory>
#include <utility>
#include <QWidget>

#include "widgets/event_guard.h"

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

// A page switch while the focus is in a page hands the focus to the control last focused in the new
// page; when that control has been disabled meanwhile, or the focus went to the tabs first for the
// port-line check, the focus stays on the tab bar and the new page is never entered. The page
// itself takes the focus then, as a page control gives it, so that the switch counts as entering it.
void FocusWatch::EnterPagesOnSwitch(QTabWidget* pages) {
    QObject* context = pages;
    auto focusJustLeftAPage = std::make_shared<bool>(false);
    QObject::connect(qApp, &QApplication::focusChanged, context, [pages, focusJustLeftAPage](QWidget* old,
                                                                                              QWidget* now) {
        *focusJustLeftAPage = now == pages->tabBar() && old != nullptr && pages->isAncestorOf(old);
        if (*focusJustLeftAPage) {
            // Only a switch within the same event counts.
            QTimer::singleShot(0, pages, [focusJustLeftAPage] { *focusJustLeftAPage = false; });
        }
    });
    QObject::connect(pages, &QTabWidget::currentChanged, context, [pages, focusJustLeftAPage](int) {
        if (std::exchange(*focusJustLeftAPage, false) && QApplication::focusWidget() == pages->tabBar()) {
            pages->currentWidget()->setFocus(Qt::OtherFocusReason);
        }
    });
}
