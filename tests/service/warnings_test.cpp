// Warnings on standard error as blocks that keep the box's line breaks, and under systemd as one
// journal entry each, by the journal's native protocol.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <syslog.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QProcess>
#include <cstring>

#include "service/journal.h"
#include "service/warnings.h"
#include "support/headless_run.h"

namespace {

using ::testing::HasSubstr;

// The expected text shows the rules WarningBlock keeps: the first non-blank line gets the
// "lptsynth: " prefix, every later line gets two spaces in front of its own indent (so the
// four-space commands come out with six), blank lines are dropped, trailing blanks such as those
// after "lptsynth.conf" are cut, and the block ends in exactly one newline.
TEST(Warnings, AWarningIsOneBlockWithItsCommandsOnLinesOfTheirOwn) {
    // The cure of a parallel port without its modules, as the box shows it.
    const QString text = QStringLiteral(
        "Could not open parallel port /dev/parport0:\nNo such file or directory.\n\n"
        "Load the kernel modules parport_pc and ppdev:\n    sudo modprobe -a parport_pc ppdev\n"
        "To load them at every start of the system:\n"
        "    printf 'parport_pc\\nppdev\\n' |\n        sudo tee /etc/modules-load.d/lptsynth.conf  \n\n");
    EXPECT_EQ(WarningBlock(text).toStdString(),
              "lptsynth: Could not open parallel port /dev/parport0:\n"
              "  No such file or directory.\n"
              "  Load the kernel modules parport_pc and ppdev:\n"
              "      sudo modprobe -a parport_pc ppdev\n"
              "  To load them at every start of the system:\n"
              "      printf 'parport_pc\\nppdev\\n' |\n"
              "          sudo tee /etc/modules-load.d/lptsynth.conf\n");
    // A single line gets only the prefix and the final newline, with no indented continuation.
    EXPECT_EQ(WarningBlock(QStringLiteral("one line")), QStringLiteral("lptsynth: one line\n"));
    // Leading blank lines are skipped and the first line's own leading spaces are removed, so it
    // starts right after the prefix while "second" still gets the two-space indent.
    EXPECT_EQ(WarningBlock(QStringLiteral("\n\n  first after blank lines\nsecond")),
              QStringLiteral("lptsynth: first after blank lines\n  second\n"));
}

// Formats the descriptor's device and inode as "dev:ino" in decimal, the form systemd puts in
// JOURNAL_STREAM and that `stat -c %d:%i` prints in the script further down.
std::string DeviceAndInode(int fd) {
    struct stat info {};
    EXPECT_EQ(fstat(fd, &info), 0);
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

// IsJournalStream compares the descriptor's device and inode with the named pair; a null name
// stands for JOURNAL_STREAM being unset.
TEST(Journal, StandardErrorIsTheJournalOnlyWhenJournalStreamNamesIt) {
    QFile file(Temp("lptsynth-journal-stream"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QFile other(Temp("lptsynth-journal-other"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const std::string named = DeviceAndInode(file.handle());
    EXPECT_TRUE(IsJournalStream(file.handle(), named.c_str()));
    EXPECT_FALSE(IsJournalStream(other.handle(), named.c_str())) << "another file";
    EXPECT_FALSE(IsJournalStream(file.handle(), nullptr)) << "not run by systemd";
    // Each malformed value must be refused outright: empty, trailing junk after the inode, a
    // device with no inode, and non-numeric parts.
    for (const std::string& broken : {std::string(), named + "x", named.substr(0, named.find(':')), std::string("a:b")}) {
        EXPECT_FALSE(IsJournalStream(file.handle(), broken.c_str())) << broken;
    }
}

// The datagram as journald reads it: plain fields, and MESSAGE with its length because it has line
// breaks; the receiving socket stands for journald's.
TEST(Journal, AWarningOfSeveralLinesIsOneEntry) {
    const std::string path = Temp("lptsynth-journal.socket").toStdString();
    // bind fails on a path where a socket file from an earlier run still exists, so it is removed
    // first.
    unlink(path.c_str());
    // A datagram socket, as journald's is: each send arrives as one datagram, so a single recv
    // gets the whole entry.
    const int server = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(server, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The value-initialized address and the size minus one keep sun_path ending in a zero byte.
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0) << std::strerror(errno);

    const std::string message = "lptsynth: first line\n  second line\n      a command";
    ASSERT_TRUE(SendToJournal(path, JournalEntry(message, LOG_WARNING, "lptsynth")));
    char buffer[4096];
    const ssize_t received = recv(server, buffer, sizeof(buffer), 0);
    ASSERT_GT(received, 0);
    const std::string entry(buffer, static_cast<std::size_t>(received));
    // PRIORITY=4 is LOG_WARNING; a field with line breaks is sent as its name, a newline, a 64-bit
    // little-endian length and the value, so the 50-byte message gives a length byte of 50
    // followed by seven zero bytes.
    std::string expected = "PRIORITY=4\nSYSLOG_IDENTIFIER=lptsynth\nMESSAGE\n";
    expected += static_cast<char>(message.size());
    expected += std::string(7, '\0');
    expected += message + "\n";
    EXPECT_EQ(entry, expected);

    close(server);
    unlink(path.c_str());
    // With the socket closed and unlinked the send fails, and SendToJournal reports it by
    // returning false.
    EXPECT_FALSE(SendToJournal(path, "MESSAGE=x\n")) << "no journal there";
}

// A service whose journal cannot be reached (its socket is missing) still says every warning, on
// standard error.
TEST(Journal, WithoutTheJournalsSocketTheWarningGoesToStandardError) {
    const QString err = Temp("lptsynth-journal-err");
    QFile::remove(err);
    WriteFile(err, "");
    QFile file(err);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // JOURNAL_STREAM names the very file the child's standard error is appended to, so the child
    // takes its standard error for the journal and tries the socket first.
    environment.insert(QStringLiteral("JOURNAL_STREAM"), QString::fromStdString(DeviceAndInode(file.handle())));
    // The other locale variables would override LANG, so they are removed to keep the warning in
    // the English that the checks below expect.
    environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.remove(QStringLiteral("LC_ALL"));
    environment.remove(QStringLiteral("LC_MESSAGES"));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setStandardErrorFile(err, QIODevice::Append);
    // A port device that does not exist makes the open fail, which brings on the parallel-port
    // warning.
    run.start(QStringLiteral(LPTSYNTH_BINARY), {"--headless", "--port", "/dev/parport-lptsynth-none"});
    ASSERT_TRUE(run.waitForStarted());
    const bool said = QTest::qWaitFor([&] { return ReadAll(err).contains("lptsynth --simulate"); }, 30000);
    kill(static_cast<pid_t>(run.processId()), SIGTERM);
    ASSERT_TRUE(run.waitForFinished(30000));
    // If nothing reached the file and this machine's journal socket is writable, the warning went
    // to a real journal, so the test is skipped rather than failed.
    if (!said && access(JournalSocket, W_OK) == 0) {
        GTEST_SKIP() << "a journal runs here: the warning went to it";
    }
    const QString text = QString::fromUtf8(ReadAll(err));
    EXPECT_THAT(text.toStdString(), HasSubstr("lptsynth: Could not open parallel port /dev/parport-lptsynth-none"));
    EXPECT_THAT(text.toStdString(), HasSubstr(":\n  No such file or directory.\n  Load the kernel modules parport_pc and "
                                              "ppdev:\n      sudo modprobe -a parport_pc ppdev\n"));
    // Exactly one block: the fallback must not say the warning twice.
    EXPECT_EQ(Warnings(text).size(), 1) << text.toStdString();
}

// The real thing, where this machine lets a test have it: a journald of its own in a private mount
// namespace, and the program with standard error on the stream JOURNAL_STREAM names, as systemd starts
// a service. The warning must be one entry, its lines whole.
TEST(Journal, ARealJournalKeepsEachWarningAsOneEntry) {
    const QString journald = QStringLiteral("/lib/systemd/systemd-journald");
    const QString journalctl = QStandardPaths::findExecutable(QStringLiteral("journalctl"));
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    // unshare -m can be refused even to root, so it is tried once before the test relies on it.
    if (geteuid() != 0 || !QFileInfo::exists(journald) || journalctl.isEmpty() || unshare.isEmpty() ||
        QProcess::execute(unshare, {"-m", "true"}) != 0) {
        GTEST_SKIP() << "needs root, unshare and systemd's journald";
    }
    // $1 is the program, $2 journald and $3 journalctl; the tmpfs mounts in the private namespace
    // keep the host's journal untouched, and wait_for gives up after 600 tries of 0.05 s, about 30
    // s, so neither loop can hang.
    const QString script = QStringLiteral(R"sh(
        set -e
        for dir in /run/systemd /run/log; do mkdir -p $dir; mount -t tmpfs none $dir; done
        mkdir -p /run/systemd/journal /run/log/journal
        "$2" >/dev/null 2>&1 &
        journald=$!
        trap 'kill $journald' EXIT
        waited=0
        wait_for() { waited=$((waited + 1)); [ $waited -lt 600 ] && sleep 0.05; }
        while [ ! -S /run/systemd/journal/socket ] && wait_for; do :; done
        err=$(mktemp)
        export JOURNAL_STREAM=$(stat -c %d:%i "$err") LANG=en_US.UTF-8 LANGUAGE=en
        "$1" --headless --port /dev/parport-lptsynth-none 2>>"$err" &
        program=$!
        until "$3" -D /run/log/journal -q SYSLOG_IDENTIFIER=lptsynth | grep -q simulate || grep -q simulate "$err"; do
            wait_for || break
        done
        kill -TERM $program
        wait $program
        echo "stderr: $(cat "$err")"
        "$3" -D /run/log/journal -q -o json -p warning SYSLOG_IDENTIFIER=lptsynth
    )sh");
    QProcess run;
    // "sh" becomes $0, which puts the three paths in $1 to $3.
    run.start(unshare, {"-m", "/bin/sh", "-c", script, "sh", QStringLiteral(LPTSYNTH_BINARY), journald, journalctl});
    ASSERT_TRUE(run.waitForFinished(120000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const QStringList out = QString::fromUtf8(run.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Output is the "stderr:" line, then one JSON line for each warning-priority entry from
    // lptsynth.
    ASSERT_EQ(out.size(), 2) << out.join('\n').toStdString() << "\none line of standard error, then one entry";
    // Nothing after "stderr: " means the stream file stayed empty.
    EXPECT_EQ(out[0], "stderr: ") << "the warning went to the journal, not to its stream";
    const QJsonObject entry = QJsonDocument::fromJson(out[1].toUtf8()).object();
    EXPECT_EQ(entry.value("PRIORITY").toString(), "4");
    // journald records "journal" as the transport for entries sent by the native protocol, as
    // opposed to lines written on the stream.
    EXPECT_EQ(entry.value("_TRANSPORT").toString(), "journal");
    const QString message = entry.value("MESSAGE").toString();
    EXPECT_THAT(message.toStdString(), ::testing::StartsWith("lptsynth: Could not open parallel port /dev/parport-lptsynth-none:\n"));
    EXPECT_THAT(message.toStdString(), HasSubstr("\n      sudo modprobe -a parport_pc ppdev\n"));
    // The entry ends at the command, without the final newline that WarningBlock gives standard
    // error.
    EXPECT_THAT(message.toStdString(), ::testing::EndsWith("\n      lptsynth --simulate"));
}

}  // namespace
