#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>

class QWidget;

// The key-up event of the tuning fields. A key counts as released in a field only if it was pressed
// there: the release of the Enter that closed a box reaches the field the box hands the focus back
// to, and must not commit that field again.
class KeyReleaseFilter : public QObject {
    Q_OBJECT

public:
    // code is the classic virtual-key code of the released key (Enter is 13), 0 for keys without one.
    using Handler = std::function<void(QObject* field, uint16_t code)>;

    KeyReleaseFilter(QObject* parent, Handler handler);
    void Watch(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
    std::set<std::pair<const QObject*, int>> pressed_;
};
