#include "app/settings_file.h"

#include <QDir>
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
