#pragma once

#include <functional>

// Every handler that Qt calls runs inside RunGuarded: an error that escapes it ends the handler
// and is shown in the error box, and the event loop goes on. No exception ever travels through
// Qt's code.
//
// A handler may change a control from code so that Qt raises that control's own handler (a check
// box set from code, say). Wrapped in RaiseFromCode, an error of that inner handler is carried
// across Qt's signal code and rethrown in the outer handler, which it then ends as well.
void RunGuarded(const std::function<void()>& handler);
void RaiseFromCode(const std::function<void()>& change);

template <typename Handler>
auto Guarded(Handler handler) {
    return [handler](auto&&... args) { RunGuarded([&] { handler(args...); }); };
}
