#include "widgets/key_release.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

#include "widgets/event_guard.h"

namespace {

uint16_t VirtualKeyCode(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        return 13;
    }
    return key.key() < 0x100 ? static_cast<uint16_t>(key.key()) : 0;
}

}  // namespace

KeyReleaseFilter::KeyReleaseFilter(QObject* parent, Handler handler) : QObject(parent), handler_(std::move(handler)) {}

void KeyReleaseFilter::Watch(QWidget* field) { field->installEventFilter(this); }

bool KeyReleaseFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        const auto pressed = std::make_pair(static_cast<const QObject*>(watched), key->key());
        if (event->type() == QEvent::KeyPress) {
            pressed_.insert(pressed);
        } else if (!key->isAutoRepeat() && pressed_.erase(pressed) != 0) {
            const uint16_t code = VirtualKeyCode(*key);
            RunGuarded([&] { handler_(watched, code); });
        }
    }
    return QObject::eventFilter(watched, event);
}
