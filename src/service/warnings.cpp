/*
 * Formats warning text into one block that starts with "lptsynth:". When standard error is the
 * journal's stream, the block is sent as a single journal entry; otherwise it is written to
 * standard error. WarnOnStandardError and SayOnStandardError differ only in the syslog priority
 * they pass.
 */
#include "service/warnings.h"

#include <syslog.h>

#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "service/journal.h"

namespace {

// A paragraph's own indent (a command's, say) stays inside the block's.
constexpr QLatin1StringView BlockIndent("  ");

QString WithoutTrailingBlanks(const QString& line) {
    qsizetype end = line.size();
    while (end > 0 && line[end - 1].isSpace()) {
        --end;
    }
    return line.left(end);
}

}  // namespace

QString WarningBlock(const QString& text) {
    QString block = QStringLiteral("lptsynth:");
    bool first = true;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = WithoutTrailingBlanks(raw);
        if (line.isEmpty()) {
            continue;
        }
        if (first) {
            // Only the first line is trimmed at its start, to follow the prefix after one space;
            // later lines keep their own indent under the block's two spaces, so "A\n\n  cmd"
            // becomes "lptsynth: A\n    cmd\n".
            block += QLatin1Char(' ') + line.trimmed();
            first = false;
        } else {
            block += QLatin1Char('\n');
            block += BlockIndent;
            block += line;
        }
    }
    return block + QLatin1Char('\n');
}

namespace {

void WriteBlock(const QString& text, int priority) {
    const QString block = WarningBlock(text);
    // Standard error of a service is the journal's stream, where every line is an entry of its own.
    static const bool toJournal = IsJournalStream(2, std::getenv("JOURNAL_STREAM"));
    if (toJournal) {
        // The entry drops the block's final line break; if sending to the journal fails, the whole
        // block goes to standard error instead.
        const QByteArray message = block.chopped(1).toUtf8();
        const std::string entry = JournalEntry(std::string_view(message.constData(), static_cast<std::size_t>(message.size())),
                                               priority, "lptsynth");
        if (SendToJournal(JournalSocket, entry)) {
            return;
        }
    }
    std::fputs(block.toUtf8().constData(), stderr);
    std::fflush(stderr);
}

}  // namespace

void WarnOnStandardError(const QString& text) {
    WriteBlock(text, LOG_WARNING);
}

void SayOnStandardError(const QString& text) {
    WriteBlock(text, LOG_INFO);
}
