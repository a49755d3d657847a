#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QTabWidget;
class QWidget;

// "Exit" and "enter" of a field or a group: the keyboard focus moves from a widget inside `area`
// to another widget of the same window, or the reverse. A focus change caused by the window
// losing activation, or by a popup or a modal box opening, is neither: then the focus goes to no
// widget or to a widget of another window, and coming back to the window is no change either.
class FocusWatch : public QObject {
    Q_OBJECT

public:
    static void OnExit(QWidget* area, std::function<void()> handler);
    static void OnEnter(QWidget* area, std::function<void()> handler);

    // A page switch normally hands the focus to the control last focused in the new page; when
    // that is impossible the page itself takes it, so that the switch still enters the page.
    static void EnterPagesOnSwitch(QTabWidget* pages);

    static bool Contains(const QWidget* area, const QWidget* widget);

private:
    enum class Kind { Exit, Enter };
    FocusWatch(QWidget* area, Kind kind, std::function<void()> handler);
    void FocusChanged(QWidget* old, QWidget* now);

    QPointer<QWidget> area_;
    Kind kind_;
    std::function<void()> handler_;
    bool focusInside_ = false;  // where the window's last focus widget was
};
