/*
 * Reads and writes the run's settings as an INI document, keeping the parsed document and a
 * SHA-256 digest of the bytes last read or written. Read checks the path, permission, size and
 * syntax before it returns the sections or a message saying why not. Write sets the sections into
 * a copy of that document and replaces the file whole, through a temporary file and a rename, only
 * while the file still has that digest or is missing. Otherwise it saves to UnsavedPath and names
 * the keys that differ. Without an earlier Read there is no digest, so an existing file counts as
 * changed by someone else. The Describe overloads turn parse and settings errors into messages
 * with the path and, where known, the line.
 */
#include "service/settings_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <string_view>

namespace {

// Why a path is no place for the settings, or empty.
QString NotARegularFile(const QFileInfo& info) {
    // A missing path passes: Read gives empty sections for it, and Write creates it.
    if (info.exists() && !info.isFile()) {
        return info.isDir() ? QStringLiteral("is a folder") : QStringLiteral("is not a regular file");
    }
    return {};
}

// The view borrows the array's bytes, so it is only valid while that array lives.
std::string_view View(const QByteArray& bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }

QByteArray Digest(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

// The file as it is now: its bytes, at most one past the limit (enough to tell a file too large).
struct Contents {
    enum class State { Missing, Read, Unreadable };
    State state = State::Missing;
    QByteArray bytes;
    QString error;
};

Contents ReadContents(const QString& path) {
    if (!QFileInfo::exists(path)) {
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {Contents::State::Unreadable, {}, file.errorString()};
    }
    // Reading at most one byte past the limit bounds memory. A file of any size beyond LargestSize
    // comes back LargestSize+1 bytes long, which is all Read needs to refuse it.
    QByteArray bytes = file.read(SettingsFile::LargestSize + 1);
    if (file.error() != QFileDevice::NoError) {
        return {Contents::State::Unreadable, {}, file.errorString()};
    }
    return {Contents::State::Read, std::move(bytes), {}};
}

// Written beside the file and renamed over it, or not at all: empty, or why not. The flush is checked
// before the commit: a write that fails on a full disk (or beyond a file size limit) must not be
// renamed into place.
QString SaveWhole(const QString& path, const QByteArray& text) {
    const bool existed = QFileInfo::exists(path);
    QSaveFile out(path);
    // The chain stops at the first step that fails, so a short write never reaches the flush.
    bool written = out.open(QIODevice::WriteOnly) && out.write(text) == text.size() && out.flush() &&
                   out.error() == QFileDevice::NoError;
    // The error text is taken now, before cancelWriting and commit can replace it.
    const QString why = out.errorString();
    if (!written) {
        out.cancelWriting();
    }
    // commit runs in every case. After cancelWriting it puts nothing in place and returns false,
    // so the old file survives.
    written = out.commit() && written;
    if (!written) {
        // The note that the file is as it was only applies when a file existed before.
        return path + QStringLiteral(": cannot be written (%1)%2")
                          .arg(why, existed ? QStringLiteral("; it is as it was") : QString());
    }
    return {};
}

QString KeyList(const std::vector<std::pair<std::string, std::string>>& keys) {
    QStringList names;
    for (const auto& [section, key] : keys) {
        names << QStringLiteral("[%1] %2").arg(QString::fromStdString(section), QString::fromStdString(key));
    }
    return names.join(QStringLiteral(", "));
}

}  // namespace

bool SettingsFile::Exists() const { return QFileInfo::exists(path_); }

QString SettingsFile::CheckPlace() const {
    const QString why = NotARegularFile(QFileInfo(path_));
    return why.isEmpty() ? QString() : path_ + QStringLiteral(": ") + why;
}

std::variant<SettingsSections, QString> SettingsFile::Read() {
    if (QString why = CheckPlace(); !why.isEmpty()) {
        return why;
    }
    const QFileInfo info(path_);
    // The document and digest are cleared, so a later Write counts the missing file as read and
    // creates it.
    if (!info.exists()) {
        document_ = {};
        digest_.reset();
        return SettingsSections{};
    }
    if (!info.isReadable()) {
        return path_ + QStringLiteral(": cannot be read (permission denied)");
    }
    const Contents contents = ReadContents(path_);
    if (contents.state != Contents::State::Read) {
        return path_ + QStringLiteral(": cannot be read (%1)").arg(contents.error);
    }
    if (contents.bytes.size() > LargestSize) {
        // The message gives the file's real size from QFileInfo, not the truncated count read.
        return path_ + QStringLiteral(": is larger than a settings file may be (%1 bytes; the limit is 1 MiB)")
                           .arg(info.size());
    }
    auto parsed = settings::IniDocument::Parse(View(contents.bytes));
    if (const auto* error = std::get_if<settings::IniError>(&parsed)) {
        return Describe(*error);
    }
    // The document and digest change only on success, so a rejected file leaves the previous state
    // for Write.
    document_ = std::get<settings::IniDocument>(std::move(parsed));
    digest_ = Digest(contents.bytes);
    return document_.Values();
}

SettingsFile::Saved SettingsFile::Write(const SettingsSections& sections) {
    if (QString why = CheckPlace(); !why.isEmpty()) {
        return {Saved::Outcome::Failed, why};
    }
    // Write works on a copy, so a failed Set or a failed save leaves the document and digest as
    // they were.
    settings::IniDocument updated = document_;
    if (const auto unwritable = updated.Set(sections)) {
        return {Saved::Outcome::Failed, path_ + QStringLiteral(": cannot be written ([%1] %2: no INI line can hold its value)")
                                                    .arg(QString::fromStdString(unwritable->section),
                                                         QString::fromStdString(unwritable->key))};
    }
    const QByteArray text = QByteArray::fromStdString(updated.Text());

    // Written over only the file that was read (or over none): what someone else wrote stays. A file
    // that was removed meanwhile loses nothing.
    const Contents now = ReadContents(path_);
    // For example, the file read holds A, and another program rewrites it to B. B's digest
    // differs, so the file is not as read. A file that vanished counts as read and is simply
    // written again.
    const bool asRead = now.state == Contents::State::Missing ||
                        (now.state == Contents::State::Read && digest_ && Digest(now.bytes) == *digest_);
    if (asRead) {
        // Identical bytes are not rewritten, so the file keeps its timestamps.
        if (now.state == Contents::State::Read && text == now.bytes) {
            return {Saved::Outcome::Unchanged, {}};
        }
        if (QString why = SaveWhole(path_, text); !why.isEmpty()) {
            return {Saved::Outcome::Failed, why};
        }
        document_ = std::move(updated);
        digest_ = Digest(text);
        return {Saved::Outcome::Written, {}};
    }

    // Someone else changed the file. A run that changed nothing since has nothing to save; one that
    // holds what the file now says has nothing either, and goes on from the file as it is.
    const auto changed = settings::DifferingKeys(document_.Values(), sections);
    // changed compares the values last read with this run's sections, so empty means this run
    // changed nothing.
    if (changed.empty()) {
        return {Saved::Outcome::Unchanged, {}};
    }
    std::optional<settings::IniDocument> theirs;
    // Another program's text is used only if it fits the limit and parses. Otherwise differing
    // falls back to changed.
    if (now.state == Contents::State::Read && now.bytes.size() <= LargestSize) {
        if (auto parsed = settings::IniDocument::Parse(View(now.bytes)); std::holds_alternative<settings::IniDocument>(parsed)) {
            theirs = std::get<settings::IniDocument>(std::move(parsed));
        }
    }
    const auto differing = theirs ? settings::DifferingKeys(theirs->Values(), sections) : changed;
    // When theirs is empty, differing equals changed, which is non-empty here. So *theirs is only
    // reached when a document was parsed.
    if (differing.empty()) {
        // Adopting their document and digest lets the next Write treat their file as the one read.
        document_ = std::move(*theirs);
        digest_ = Digest(now.bytes);
        return {Saved::Outcome::Unchanged, {}};
    }
    const QString changedBy = path_ + QStringLiteral(" was changed by someone else while this run had it; it is left as it is");
    // The original is left alone, and the document and digest are not updated. A later Write
    // therefore finds the same conflict again.
    if (QString why = SaveWhole(UnsavedPath(), text); !why.isEmpty()) {
        return {Saved::Outcome::Failed, changedBy + QStringLiteral(", and this run's settings could not be saved beside it: ") + why};
    }
    return {Saved::Outcome::Elsewhere,
            changedBy + QStringLiteral(", and this run's settings are saved beside it in %1 (%2 %3)")
                            .arg(UnsavedPath(), theirs ? QStringLiteral("they differ from it in") : QStringLiteral("this run changed"),
                                 KeyList(differing))};
}

QString SettingsFile::Describe(const settings::IniError& error) const {
    using Kind = settings::IniError::Kind;
    const QString section = QString::fromStdString(error.section);
    const QString key = QString::fromStdString(error.key);
    const QString at = QStringLiteral("%1: line %2").arg(path_).arg(error.line);
    switch (error.kind) {
        // NotALine, like any kind not listed, takes the generic message after the switch.
        case Kind::NotALine: break;
        case Kind::KeyBeforeSection:
            return QStringLiteral("%1: %2= stands above the first [section]; every key belongs to a section").arg(at, key);
        case Kind::RepeatedKey:
            return QStringLiteral("%1: [%2] %3 is set again; line %4 sets it already").arg(at, section, key).arg(error.earlierLine);
        case Kind::RepeatedSection:
            return QStringLiteral("%1: [%2] begins again; it began at line %3 already").arg(at, section).arg(error.earlierLine);
        case Kind::OpenQuote:
            return QStringLiteral("%1: [%2] %3: a value in quotes ends with its quote, and only a comment may follow it")
                .arg(at, section, key);
    }
    return QStringLiteral("%1 is none of [section], key=value, a comment or a blank; this is not a settings file").arg(at);
}

QString SettingsFile::Describe(const SettingsProblem& problem) const {
    const settings::SettingError& e = problem.error;
    const QString section = QStringLiteral("[%1]").arg(QString::fromStdString(problem.section));
    const QString allowed = QString::fromStdString(e.allowed);
    const QString line = QStringLiteral("%1=%2").arg(QString::fromStdString(e.key), QString::fromStdString(e.value));
    // A line number of 0 gives the path alone, with no line.
    const int number = document_.LineOf(problem.section, e.key);
    const QString at = number == 0 ? path_ : QStringLiteral("%1: line %2").arg(path_).arg(number);
    switch (problem.kind) {
        case SettingsProblem::Kind::UnknownSection:
            return QStringLiteral("%1: no section %2; the sections are %3").arg(at, section, allowed);
        case SettingsProblem::Kind::UnknownKey:
            return QStringLiteral("%1: %2 %3: no such key; the keys of %2 are %4").arg(at, section, line, allowed);
        // BadValue shares the closing message, which names the allowed values.
        case SettingsProblem::Kind::BadValue: break;
    }
    return QStringLiteral("%1: %2 %3: allowed is %4").arg(at, section, line, allowed);
}
