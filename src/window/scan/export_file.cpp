/*
 * Writes a scan export to disk without blocking the window. Write hands WriteRegularFile to
 * RunWithin, which runs it on a detached thread and runs a local event loop until the answer comes
 * back as a queued call on the application object or the time limit ends. WriteRegularFile refuses
 * a path that exists but is not a regular file, or that lies on a kernel file system, before
 * writing through QSaveFile.
 */
#include "window/scan/export_file.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <memory>
#include <thread>

namespace scan_export {

namespace {

// The kernel's own file systems: a "file" there is a control, whatever stat says of it.
bool OnKernelFileSystem(const QString& path) {
    struct statfs fs {};
    // A path statfs cannot reach does not count as a kernel file; whether it can be written is
    // left to QSaveFile.
    if (statfs(QFile::encodeName(path).constData(), &fs) != 0) {
        return false;
    }
    switch (static_cast<unsigned long>(fs.f_type)) {
        case PROC_SUPER_MAGIC:
        case SYSFS_MAGIC:
        case DEBUGFS_MAGIC:
        case TRACEFS_MAGIC:
        case SECURITYFS_MAGIC:
        case CGROUP_SUPER_MAGIC:
        case CGROUP2_SUPER_MAGIC:
        case BPF_FS_MAGIC:
        case DEVPTS_SUPER_MAGIC:
        case PSTOREFS_MAGIC:
        case EFIVARFS_MAGIC:
            return true;
        default:
            return false;
    }
}

}  // namespace

QString FinalPath(const QString& chosen, const QString& suffix) {
    // An empty name stays empty, and a name with any suffix keeps it: "scan.txt" stays as it is,
    // while "scan" with suffix "csv" becomes "scan.csv".
    if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty()) {
        return chosen;
    }
    return chosen + QLatin1Char('.') + suffix;
}

Result WriteRegularFile(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);  // symbolic links followed
    if (target.exists() && !target.isFile()) {
        return {Outcome::NotRegular, {}};
    }
    // A file not yet there is judged by the file system of the folder it would go in.
    if (OnKernelFileSystem(target.exists() ? path : target.absolutePath())) {
        return {Outcome::KernelFile, {}};
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        return {Outcome::Failed, file.errorString()};
    }
    return {Outcome::Written, {}};
}

std::optional<Result> RunWithin(std::function<Result()> job, std::chrono::milliseconds limit) {
    // Shared with the thread, which may outlive this call.
    struct Shared {
        Result result;
        bool done = false;  // read and written on the event loop's thread only
    };
    auto shared = std::make_shared<Shared>();
    QEventLoop loop;
    // The thread's answer quits the loop only through this guard, which becomes null once the loop
    // is destroyed, so an answer arriving after a time-out quits nothing.
    QPointer<QEventLoop> waiting(&loop);
    std::thread([shared, job = std::move(job), waiting]() mutable {
        Result result = job();
        // The answer goes back through the event loop: the thread touches nothing of the window.
        QMetaObject::invokeMethod(
            qApp,
            [shared, result = std::move(result), waiting] {
                shared->result = result;
                shared->done = true;
                if (waiting) {
                    waiting->quit();
                }
            },
            Qt::QueuedConnection);
    }).detach();
    // Whichever comes first, the answer or this timer, ends the wait; the timer is the loop's
    // child and goes with it.
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
    waiting.clear();
    // done stays false only when the timer ended the wait; a later answer still lands in shared,
    // which the thread's copies keep alive.
    if (!shared->done) {
        return std::nullopt;
    }
    return shared->result;
}

Result Write(const QString& path, const QByteArray& bytes, std::chrono::milliseconds limit) {
    const std::optional<Result> result = RunWithin([path, bytes] { return WriteRegularFile(path, bytes); }, limit);
    return result ? *result : Result{Outcome::TimedOut, {}};
}

}  // namespace scan_export
