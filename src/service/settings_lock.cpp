#include "service/settings_lock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "settings/save_leftovers.h"

namespace {

// Whether the lock file at `path` is one a run left behind that QLockFile does not see as such (it
// sees a lock whose process is gone, or from before a reboot): one naming this very process (an
// earlier run's PID came round again to this one, as in a container started again), or one that
// names nobody (the run was killed while it made it) and that no process holds (QLockFile holds an
// flock on it for as long as it is locked).
bool LeftBehind(const QLockFile& lock, const QString& path) {
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock.getLockInfo(&pid, &host, &application)) {
        return pid == QCoreApplication::applicationPid() && (host.isEmpty() || host == QSysInfo::machineHostName());
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// The temporaries of the settings file's saves that a run holding the lock since `since` left behind.
// Only those made since: a file of the same shape of name that is older is someone's own.
void RemoveLeftovers(const QString& path, const QDateTime& since) {
    const QFileInfo settings(path);
    const std::string name = QFile::encodeName(settings.fileName()).toStdString();
    const QFileInfoList entries = settings.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (!entry.isSymLink() && settings::IsSaveLeftover(name, QFile::encodeName(entry.fileName()).toStdString()) &&
            entry.lastModified() >= since) {
            QFile::remove(entry.absoluteFilePath());
        }
    }
}

}  // namespace

std::unique_ptr<SettingsLock> SettingsLock::Take(const QString& path, QString& refusal) {
    const QString lockPath = path + QStringLiteral(".lock");
    std::unique_ptr<SettingsLock> taken(new SettingsLock(lockPath));
    QLockFile& lock = taken->lock_;
    // However long a run lasts, its lock holds: only a run that is gone leaves a stale one.
    lock.setStaleLockTime(0);
    const QFileInfo before(lockPath);
    const QDateTime leftSince = before.exists() ? before.lastModified() : QDateTime();
    bool locked = lock.tryLock(0);
    if (!locked && lock.error() == QLockFile::LockFailedError && LeftBehind(lock, lockPath)) {
        lock.removeStaleLockFile();
        locked = lock.tryLock(0);
    }
    if (locked) {
        if (leftSince.isValid()) {
            RemoveLeftovers(path, leftSince);
        }
        return taken;
    }
    if (lock.error() != QLockFile::LockFailedError) {
        return taken;
    }
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application)) {
        refusal = QStringLiteral("%1: another run is starting on it just now (its lock is %2)").arg(path, lockPath);
        return nullptr;
    }
    const QString where = host.isEmpty() || host == QSysInfo::machineHostName() ? QString()
                                                                                 : QStringLiteral(" on %1").arg(host);
    refusal = QStringLiteral("%1: in use by %2, PID %3%4 (its lock is %5); one settings file serves one run at a time")
                  .arg(path, application.isEmpty() ? QStringLiteral("another run") : application)
                  .arg(pid)
                  .arg(where, lockPath);
    return nullptr;
}
