/*
 * Turns SIGTERM, SIGINT, SIGQUIT and SIGHUP into single bytes on a non-blocking pipe, which the
 * handler writes and a socket notifier drains on the event loop, where it ends the loop or runs
 * the reload callback. The pipe is made only when none exists yet, and if it cannot be made no
 * notifier or handler is installed.
 */
#include "service/signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};
constexpr int Handled[] = {SIGTERM, SIGINT, SIGQUIT, SIGHUP};

void OnSignal(int number) {
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}

}  // namespace

RunSignals::RunSignals(QObject* parent) : QObject(parent) {
    if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        bool end = false;
        bool reload = false;
        // Every pending byte is drained, so several signals in one wakeup count together, and any
        // ending signal wins over a reload.
        while (read(signalPipe[0], &byte, 1) == 1) {
            received_ = byte;
            (byte == SIGHUP && reload_ ? reload : end) = true;
        }
        if (end) {
            QCoreApplication::quit();
        } else if (reload) {
            reload_();
        }
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : Handled) {
        sigaction(number, &action, nullptr);
    }
}

RunSignals::~RunSignals() {
    for (const int number : Handled) {
        std::signal(number, SIG_DFL);
    }
}
