#include "service/settings_file.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>

namespace {

// Why a path is no place for the settings, or empty.
QString NotARegularFile(const QFileInfo& info) {
    if (info.exists() && !info.isFile()) {
        return info.isDir() ? QStringLiteral("is a folder") : QStringLiteral("is not a regular file");
    }
    return {};
}

// The first line that is no INI line (a blank, a comment, [section] or key=value), 0 when there is none.
// QSettings takes nearly anything as INI and drops what it cannot read, so a corrupt file would pass
// as an empty one.
int FirstBadLine(const QByteArray& text) {
    int number = 0;
    for (const QByteArray& raw : text.split('\n')) {
        ++number;
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) {
            continue;
        }
        const bool section = line.startsWith('[') && line.endsWith(']') && line.size() > 2;
        const bool pair = line.indexOf('=') > 0;
        const bool printable = std::all_of(line.begin(), line.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F;
        });
        if (!(section || pair) || !printable) {
            return number;
        }
    }
    return 0;
}

constexpr qint64 LargestSettingsFile = 1 << 20;

}  // namespace

bool SettingsFile::Exists() const { return QFileInfo::exists(path_); }

std::variant<SettingsSections, QString> SettingsFile::Read() const {
    const QFileInfo info(path_);
    if (const QString why = NotARegularFile(info); !why.isEmpty()) {
        return path_ + QStringLiteral(": ") + why;
    }
    SettingsSections sections;
    if (!info.exists()) {
        return sections;
    }
    if (!info.isReadable()) {
        return path_ + QStringLiteral(": cannot be read (permission denied)");
    }
    QFile raw(path_);
    if (info.size() > LargestSettingsFile || !raw.open(QIODevice::ReadOnly)) {
        return path_ + QStringLiteral(": cannot be read (%1)")
                           .arg(raw.isOpen() ? QStringLiteral("larger than a settings file can be") : raw.errorString());
    }
    if (const int bad = FirstBadLine(raw.readAll()); bad != 0) {
        return path_ + QStringLiteral(": line %1 is none of [section], key=value, a comment or a blank; "
                                      "this is not a settings file")
                           .arg(bad);
    }
    QSettings file(path_, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        return path_ + QStringLiteral(": is not an INI file of sections and key=value lines");
    }
    for (const QString& key : file.allKeys()) {
        // A key outside every section stands in Qt's section "General".
        const QString section = key.contains(QLatin1Char('/')) ? key.section(QLatin1Char('/'), 0, -2)
                                                               : QStringLiteral("General");
        const QString name = key.section(QLatin1Char('/'), -1);
        const QVariant value = file.value(key);
        const QString text = value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(','))
                                                                      : value.toString();
        sections[section.toStdString()][name.toStdString()] = text.toStdString();
    }
    return sections;
}

namespace {

// The INI text as QSettings reads it back: a [section] per part, key=value lines. Every value the
// program writes is a plain word or number, which needs no quoting.
QByteArray IniText(const SettingsSections& sections) {
    QByteArray text;
    for (const auto& [section, values] : sections) {
        text += (text.isEmpty() ? "[" : "\n[") + QByteArray::fromStdString(section) + "]\n";
        for (const auto& [key, value] : values) {
            text += QByteArray::fromStdString(key) + "=" + QByteArray::fromStdString(value) + "\n";
        }
    }
    return text;
}

}  // namespace

// Written beside the file and renamed over it, or not at all. The flush is checked before the commit:
// a write that fails on a full disk (or beyond a file size limit) must not be renamed into place.
QString SettingsFile::Write(const SettingsSections& sections) const {
    const QFileInfo info(path_);
    if (const QString why = NotARegularFile(info); !why.isEmpty()) {
        return path_ + QStringLiteral(": ") + why;
    }
    const QByteArray text = IniText(sections);
    QSaveFile out(path_);
    bool written = out.open(QIODevice::WriteOnly) && out.write(text) == text.size() && out.flush() &&
                   out.error() == QFileDevice::NoError;
    const QString why = out.errorString();
    if (!written) {
        out.cancelWriting();
    }
    written = out.commit() && written;
    if (!written) {
        return path_ + QStringLiteral(": cannot be written (%1)%2")
                           .arg(why, info.exists() ? QStringLiteral("; it is as it was") : QString());
    }
    return {};
}

QString SettingsFile::Describe(const SettingsProblem& problem) const {
    const settings::SettingError& e = problem.error;
    const QString section = QStringLiteral("[%1]").arg(QString::fromStdString(problem.section));
    const QString allowed = QString::fromStdString(e.allowed);
    const QString line = QStringLiteral("%1=%2").arg(QString::fromStdString(e.key), QString::fromStdString(e.value));
    switch (problem.kind) {
        case SettingsProblem::Kind::UnknownSection:
            return QStringLiteral("%1: no section %2; the sections are %3").arg(path_, section, allowed);
        case SettingsProblem::Kind::UnknownKey:
            return QStringLiteral("%1: %2 %3: no such key; the keys of %2 are %4").arg(path_, section, line, allowed);
        case SettingsProblem::Kind::BadValue: break;
    }
    return QStringLiteral("%1: %2 %3: allowed is %4").arg(path_, section, line, allowed);
}
