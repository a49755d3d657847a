/*
 * Writes a warning to the systemd journal in three steps. IsJournalStream checks whether a
 * descriptor is the stream that $JOURNAL_STREAM names. JournalEntry formats one datagram of the
 * native protocol, and SendToJournal sends it to the journal's socket with a single sendto.
 */
#include "service/journal.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

bool IsJournalStream(int fd, const char* journalStream) {
    if (journalStream == nullptr) {
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return false;
    }
    unsigned long long device = 0;
    unsigned long long inode = 0;
    char rest = 0;
    // The trailing %c refuses extra text: "8:1234" scans 2 items, while "8:1234x" scans 3 and is
    // refused.
    if (std::sscanf(journalStream, "%llu:%llu%c", &device, &inode, &rest) != 2) {
        return false;
    }
    return device == static_cast<unsigned long long>(info.st_dev) && inode == static_cast<unsigned long long>(info.st_ino);
}

std::string JournalEntry(std::string_view message, int priority, std::string_view identifier) {
    std::string entry = "PRIORITY=" + std::to_string(priority) + "\nSYSLOG_IDENTIFIER=";
    entry += identifier;
    // A value with line breaks is written as its length (64 bits, little-endian) and its bytes.
    entry += "\nMESSAGE\n";
    uint64_t size = message.size();
    // Example: a 5-byte message writes the byte 5 followed by seven zero bytes.
    for (int byte = 0; byte < 8; ++byte) {
        entry += static_cast<char>(size & 0xFF);
        size >>= 8;
    }
    entry += message;
    entry += '\n';
    return entry;
}

bool SendToJournal(const std::string& socketPath, std::string_view entry) {
    sockaddr_un address{};
    // The path must fit together with its terminating null.
    if (socketPath.size() >= sizeof(address.sun_path)) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    ssize_t sent = -1;
    do {
        sent = sendto(fd, entry.data(), entry.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&address),
                      sizeof(address));
    } while (sent < 0 && errno == EINTR);
    ::close(fd);
    // A partial send counts as a failure.
    return sent == static_cast<ssize_t>(entry.size());
}
