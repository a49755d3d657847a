#pragma once

// How the scan window's exports reach the disk: the name chosen, with the format's suffix added
// before anyone is asked whether it may be replaced; only a regular file (or none yet) outside the
// kernel's own file systems; written through QSaveFile on a thread of its own while the event loop
// goes on, and given up after a time limit, so that no path can freeze the window.

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace scan_export {

// The path a name chosen in the dialog stands for: with `suffix` added when the name has none.
QString FinalPath(const QString& chosen, const QString& suffix);

enum class Outcome {
    Written,
    NotRegular,  // a folder, a device, a FIFO, a socket
    KernelFile,  // under /proc, /sys and the like
    Failed,      // QSaveFile's error, in `detail`
    TimedOut,    // no answer within the limit
};

struct Result {
    Outcome outcome = Outcome::Failed;
    QString detail;
};

// What the writer does, on its own thread: checks the target, then writes it through QSaveFile.
Result WriteRegularFile(const QString& path, const QByteArray& bytes);

// Runs `job` on a thread of its own while the event loop goes on, and gives its result, or nothing
// once `limit` has passed (the job then finishes by itself, its result unused).
std::optional<Result> RunWithin(std::function<Result()> job, std::chrono::milliseconds limit);

// WriteRegularFile within `limit`.
Result Write(const QString& path, const QByteArray& bytes, std::chrono::milliseconds limit);

}  // namespace scan_export
