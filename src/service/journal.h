#pragma once

// The systemd journal's native protocol, for a warning of several lines: on the journal's stream
// (standard error of a service) every line would be an entry of its own, so a warning goes to the
// journal's socket as one entry instead. POSIX only.

#include <string>
#include <string_view>

inline constexpr const char* JournalSocket = "/run/systemd/journal/socket";

// Whether `fd` is the stream systemd connected to the journal: $JOURNAL_STREAM ("DEVICE:INODE",
// in decimal) names it. False when `journalStream` is null or names another file.
bool IsJournalStream(int fd, const char* journalStream);

// One entry as a datagram of the native protocol: its priority, the program's name and the message,
// whose line breaks stay in it.
std::string JournalEntry(std::string_view message, int priority, std::string_view identifier);

// Sends one entry to the journal's socket at `socketPath`; false when it could not be sent.
bool SendToJournal(const std::string& socketPath, std::string_view entry);
