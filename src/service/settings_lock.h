#pragma once

// One run per settings file: FILE.lock beside it (QLockFile) for as long as the run lives, so that a
// second run on the same file refuses to start instead of writing over the first one's settings.

#include <QLockFile>
#include <QString>
#include <memory>

class SettingsLock {
public:
    // The lock of the settings file `path`, or null with `refusal` (naming the run that holds it, by
    // its PID). A lock that a run left behind (killed, or before a reboot) is taken over, and the
    // temporary files its saves left beside the file are removed. Where no lock file can be made (a
    // folder that cannot be written) the run goes on without one: no run can save there either.
    static std::unique_ptr<SettingsLock> Take(const QString& path, QString& refusal);

    bool Held() const { return lock_.isLocked(); }

private:
    explicit SettingsLock(const QString& lockPath) : lock_(lockPath) {}

    QLockFile lock_;
};
