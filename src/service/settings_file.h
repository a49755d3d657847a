#pragma once

// The settings file of --settings: INI, one section per part of the program, keys and values as the
// settings sections write them, and whatever a person added (comments, blank lines, their order),
// which every save keeps: only the values that changed are written into the lines that were read
// (settings/ini_document.h). It is only ever written whole, through QSaveFile (a temporary file beside
// it, renamed over it), so a crash or a full disk never leaves half a file; only a regular file is
// read or written, never a device; and never over a file someone else changed since it was read:
// the run's settings then go beside it, to FILE.unsaved.

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>

#include "operation/station.h"
#include "settings/ini_document.h"

class SettingsFile {
public:
    // A settings file is at most this large (1 MiB): anything larger is no settings file.
    static constexpr qint64 LargestSize = qint64{1} << 20;

    explicit SettingsFile(QString path) : path_(std::move(path)) {}

    const QString& Path() const { return path_; }
    QString UnsavedPath() const { return path_ + QStringLiteral(".unsaved"); }
    bool Exists() const;
    // Empty, or why the path can hold no settings file: "FILE: is a folder".
    QString CheckPlace() const;

    // The sections the file holds (none when it does not exist yet), or why it cannot be read. The
    // file as read is what the next write starts from and checks the disk against.
    std::variant<SettingsSections, QString> Read();

    struct Saved {
        enum class Outcome {
            Written,    // the file holds the sections now
            Unchanged,  // it held them already: nothing was written
            Elsewhere,  // someone else changed the file: it stays, the sections went to FILE.unsaved
            Failed,     // nothing could be written; the file is as it was
        };
        Outcome outcome;
        QString message;  // Elsewhere, Failed: what to tell, naming the file
    };
    Saved Write(const SettingsSections& sections);

    // "FILE: line 4: [lc72131] mode=XYZ: allowed are FMIN, AMIN-2-40 or AMIN-0.5-10".
    QString Describe(const SettingsProblem& problem) const;

private:
    QString Describe(const settings::IniError& error) const;

    QString path_;
    settings::IniDocument document_;    // as read, or as last written
    std::optional<QByteArray> digest_;  // of the file as read or last written; none when there was none
};
