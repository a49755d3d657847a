#pragma once

// The settings file of --settings: INI, read through QSettings, one section per part of the program,
// keys and values as the settings sections write them. It is only ever written whole, through
// QSaveFile (a temporary file beside it, renamed over it), so a crash or a full disk never leaves half
// a file; and only a regular file is read or written, never a device.

#include <QString>
#include <variant>

#include "operation/station.h"

class SettingsFile {
public:
    explicit SettingsFile(QString path) : path_(std::move(path)) {}

    const QString& Path() const { return path_; }
    bool Exists() const;

    // The sections the file holds (none when it does not exist yet), or why it cannot be read.
    std::variant<SettingsSections, QString> Read() const;
    // Empty, or why the file cannot be written; the file is then as it was.
    QString Write(const SettingsSections& sections) const;

    // "FILE: [lc72131] mode=XYZ: allowed are FMIN, AMIN-2-40 or AMIN-0.5-10".
    QString Describe(const SettingsProblem& problem) const;

private:
    QString path_;
};
