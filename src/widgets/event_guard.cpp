#include "widgets/event_guard.h"

#include <QString>
#include <exception>

#include "widgets/message_box.h"

namespace {

int raiseDepth = 0;                   // > 0 while a handler changes a control from code
std::exception_ptr pendingError;      // an inner handler's error on its way to the outer one

QString MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

}  // namespace

void RunGuarded(const std::function<void()>& handler) {
    const bool carryError = raiseDepth > 0;
    const int savedDepth = raiseDepth;
    raiseDepth = 0;  // a modal box opened by this handler starts a fresh chain of events
    try {
        handler();
    } catch (...) {
        if (carryError) {
            if (!pendingError) {
                pendingError = std::current_exception();
            }
        } else {
            raiseDepth = savedDepth;
            ShowErrorBox(MessageOf(std::current_exception()));
            return;
        }
    }
    raiseDepth = savedDepth;
}

void RaiseFromCode(const std::function<void()>& change) {
    ++raiseDepth;
    try {
        change();
    } catch (...) {
        --raiseDepth;
        throw;
    }
    --raiseDepth;
    if (pendingError) {
        std::exception_ptr error = pendingError;
        pendingError = nullptr;
        std::rethrow_exception(error);
    }
}
