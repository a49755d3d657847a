// The settings file keeps what a person wrote: a hand-written file survives runs byte for byte but the
// values that changed; an edit made during a run is never written over; one file serves one run; what
// a killed run left (its lock, its half-made saves) is cleared at the next start; and kill -9 in the
// middle of saves leaves one complete version of the file, never a mix.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <iostream>
#include <random>

#include "service/settings_lock.h"
#include "service/startup.h"
#include "settings/ini_document.h"
#include "settings/save_leftovers.h"
#include "support/headless_run.h"

namespace {

using ::testing::HasSubstr;

// Every setting as the program starts, written by hand: comments, blank lines, an order of its own,
// aligned comments and tabs before them.
QByteArray HandWritten() {
    QByteArray text = R"(; my receiver: do not change the wiring
; (edited by hand)

[wiring]
ce=D0                 ; CE, CL, DI on three different lines of D0..D7
cl=D1
di=D2
do=ACK<TAB>; BUSY, ACK, PE, SLCT or ERROR

[window]
page=lc72131

# the FM receiver
[lc72131]
mode=FMIN             ; FMIN, AMIN-2-40, AMIN-0.5-10
step_khz=12.5
divider=1000 ; 25 MHz
entry=divider
crystal_mhz=7.2
crystal_correction=false
crystal_khz=7200
if=false
if_khz=10700
bo1=open
bo2=open
bo3=open
bo4=open
io1=input
io2=input
do_pin=lock
unlock_width=0.55
dead_zone=A
deadlock_clear=false
gate_ms=64<TAB><TAB>; 4, 8, 32, 64
reduced_sensitivity=false
monitoring=false
continuous_sending=false
if_counter=false

[lm7001]
input=FM
step_khz=100
divider=1107
entry=divider
if=false
if_khz=10700
bo1=open
bo2=open
bo3=open
time_base=false
continuous_sending=false
)";
    return text.replace("<TAB>", "\t");
}

// The same as a Windows editor saves it.
QByteArray WithByteOrderMarkAndCrlf(QByteArray text) { return "\xEF\xBB\xBF" + text.replace("\n", "\r\n"); }

std::vector<std::string> Leftovers(const QString& path) {
    const QFileInfo settings(path);
    std::vector<std::string> left;
    for (const QString& entry : settings.absoluteDir().entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (settings::IsSaveLeftover(settings.fileName().toStdString(), entry.toStdString())) {
            left.push_back(entry.toStdString());
        }
    }
    return left;
}

void RemoveBeside(const QString& path) {
    for (const char* suffix : {"", ".lock", ".unsaved"}) {
        QFile::remove(path + QLatin1String(suffix));
    }
    for (const std::string& left : Leftovers(path)) {
        QFile::remove(QFileInfo(path).absoluteDir().filePath(QString::fromStdString(left)));
    }
}

ino_t Inode(const QString& path) {
    struct stat status {};
    return ::stat(path.toLocal8Bit().constData(), &status) == 0 ? status.st_ino : 0;
}

// A hand-written file, LF or CRLF with a byte-order mark: a run that tunes the chip changes the one
// value it changed, and a run that changes nothing does not even write the file.
TEST(SettingsFile, AHandWrittenFileSurvivesRunsByteForByteButTheValuesThatChanged) {
    const QString settings = Temp("lptsynth-by-hand.ini");
    for (const QByteArray& written : {HandWritten(), WithByteOrderMarkAndCrlf(HandWritten())}) {
        RemoveBeside(settings);
        WriteFile(settings, written);
        const quint16 port = FreePort();
        {
            Headless run({"--simulate", "--rigctl", QString::number(port), "--settings", settings});
            ASSERT_TRUE(Serves(port)) << run.Err().toStdString();
            Rigctl(port, {"F", "98500000"});
            EXPECT_EQ(run.Terminate(), 0);
            EXPECT_EQ(run.Warnings(), "");
        }
        QByteArray tuned = written;
        tuned.replace("divider=1000 ; 25 MHz", "divider=3940 ; 25 MHz");
        EXPECT_EQ(ReadAll(settings), tuned);

        const ino_t inode = Inode(settings);
        {
            Headless run({"--simulate", "--rigctl", QString::number(port), "--settings", settings});
            ASSERT_TRUE(Serves(port)) << run.Err().toStdString();
            EXPECT_EQ(run.Terminate(), 0);
        }
        EXPECT_EQ(ReadAll(settings), tuned);
        EXPECT_EQ(Inode(settings), inode) << "a run that changed nothing rewrote the file";
        EXPECT_FALSE(QFileInfo::exists(settings + ".lock")) << "the lock goes with the run";
        EXPECT_FALSE(QFileInfo::exists(settings + ".unsaved"));
    }
    RemoveBeside(settings);
}

// Someone edits the file while the program runs and the program then has a change of its own: the
// file stays as they left it, through every later save and the end; the run's settings go beside it
// to FILE.unsaved, and one warning says so, naming the keys that differ.
TEST(SettingsFile, AnEditMadeDuringARunIsNeverWrittenOver) {
    const QString settings = Temp("lptsynth-edited.ini");
    const QString unsaved = settings + ".unsaved";
    RemoveBeside(settings);
    WriteFile(settings, HandWritten());
    const quint16 port = FreePort();
    Headless run({"--simulate", "--rigctl", QString::number(port), "--settings", settings});
    ASSERT_TRUE(Serves(port)) << run.Err().toStdString();

    QByteArray edited = HandWritten();
    edited.replace("; (edited by hand)", "; (edited by hand, while it ran)").replace("gate_ms=64", "gate_ms=32");
    WriteFile(settings, edited);
    Rigctl(port, {"F", "98500000"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReadAll(unsaved).contains("divider=3940"); }, 10000));
    Rigctl(port, {"F", "100000000"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReadAll(unsaved).contains("divider=4000"); }, 10000));
    EXPECT_EQ(run.Terminate(), 0);

    EXPECT_EQ(ReadAll(settings), edited);
    QByteArray ours = HandWritten();
    EXPECT_EQ(ReadAll(unsaved), ours.replace("divider=1000 ; 25 MHz", "divider=4000 ; 25 MHz"))
        << "the run's settings in the lines it read";
    const QString err = run.Warnings();
    EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
    EXPECT_THAT(err.toStdString(), HasSubstr(settings.toStdString() + " was changed by someone else"));
    EXPECT_THAT(err.toStdString(), HasSubstr("saved beside it in " + unsaved.toStdString() +
                                             " (they differ from it in [lc72131] divider, [lc72131] gate_ms)"));
    RemoveBeside(settings);
}

// While a run has the file, a second one refuses to start, naming the first; once the first has
// ended, the file can be had again.
TEST(SettingsFile, OneFileServesOneRunAtATime) {
    const QString settings = Temp("lptsynth-shared.ini");
    RemoveBeside(settings);
    WriteFile(settings, HandWritten());
    const quint16 port = FreePort();
    Headless first({"--simulate", "--rigctl", QString::number(port), "--settings", settings});
    ASSERT_TRUE(Serves(port)) << first.Err().toStdString();

    Headless second({"--simulate", "--settings", settings});
    EXPECT_EQ(second.Finish(), 2);
    const QString err = second.Err();
    EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
    EXPECT_THAT(err.toStdString(), HasSubstr(settings.toStdString() + ": in use by lptsynth, PID " +
                                             std::to_string(first.Pid()) + " (its lock is " +
                                             settings.toStdString() + ".lock)"));
    Rigctl(port, {"F", "98500000"});
    EXPECT_EQ(first.Terminate(), 0);
    EXPECT_THAT(ReadAll(settings).toStdString(), HasSubstr("divider=3940 ; 25 MHz"));

    const quint16 again = FreePort();
    Headless third({"--simulate", "--rigctl", QString::number(again), "--settings", settings});
    EXPECT_TRUE(Serves(again)) << third.Err().toStdString();
    EXPECT_EQ(third.Terminate(), 0);
    RemoveBeside(settings);
}

// What the file read through QSettings meant, and users may have written: quotes and blanks around a
// value still mean what they did; escapes, another case of a name, keys above every section (Qt's
// [General]) and lists are refused, each with the line and what is allowed.
TEST(SettingsFile, WhatQSettingsReadOtherwiseIsKeptOrRefusedClearly) {
    const QString settings = Temp("lptsynth-qsettings.ini");
    const struct {
        QByteArray text;
        const char* mode;  // as read, when the file is taken
        const char* says;  // the error, when it is refused
    } cases[] = {
        {"[lc72131]\nmode=\"AMIN-2-40\" ; quoted\n", "AMIN-2-40", ""},
        {"[lc72131]\n\tmode \t= AMIN-0.5-10\t; tabs\n", "AMIN-0.5-10", ""},
        {"[lc72131]\nmode=\\x46MIN\n", "", ": line 2: [lc72131] mode=\\x46MIN: allowed is FMIN, AMIN-2-40 or AMIN-0.5-10"},
        {"[lc72131]\nmode=FM\\\nIN\n", "", ": line 3 is none of [section], key=value, a comment or a blank"},
        {"[lc72131]\nMode=FMIN\n", "", ": line 2: [lc72131] Mode=FMIN: no such key; the keys of [lc72131] are bo1, "},
        {"[LC72131]\nmode=FMIN\n", "", ": line 1: no section [LC72131]; the sections are wiring, window, lc72131"},
        {"mode=FMIN\n[lc72131]\n", "", ": line 1: mode= stands above the first [section]"},
        {"[General]\npage=lc72131\n", "", ": line 1: no section [General]; the sections are"},
        {"[window]\npage=lc72131, lm7001\n", "", ": line 2: [window] page=lc72131, lm7001: allowed is lc72131, lm7001 or settings"},
    };
    for (const auto& c : cases) {
        RemoveBeside(settings);
        WriteFile(settings, c.text);
        Options options;
        options.settings = settings;
        QString error;
        const std::optional<RunSettings> run = ReadSettingsFile(options, error);
        if (*c.mode != 0) {
            ASSERT_TRUE(run.has_value()) << c.text.toStdString() << error.toStdString();
            EXPECT_EQ(run->sections.at("lc72131").at("mode"), c.mode);
        } else {
            EXPECT_FALSE(run.has_value()) << c.text.toStdString();
            EXPECT_THAT(error.toStdString(), HasSubstr(settings.toStdString() + c.says));
        }
        EXPECT_EQ(ReadAll(settings), c.text);
    }
    RemoveBeside(settings);
}

// A PID no process has.
qint64 DeadPid() {
    QProcess gone;
    gone.start(QStringLiteral("/bin/true"));
    EXPECT_TRUE(gone.waitForStarted());
    const qint64 pid = gone.processId();
    EXPECT_TRUE(gone.waitForFinished());
    return pid;
}

void Touch(const QString& path, const QByteArray& text, const QDateTime& when) {
    WriteFile(path, text);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// A run killed in the middle of a save leaves its lock and may leave the save's temporary beside the
// file: the next start takes the lock over and removes what that run made since it took the lock
// (but nothing older, though it be named alike).
TEST(SettingsFile, WhatAKilledRunLeftIsClearedAtTheNextStart) {
    const QString settings = Temp("lptsynth-killed.ini");
    const QDateTime now = QDateTime::currentDateTime();
    const struct {
        const char* what;
        QByteArray lock;
    } cases[] = {
        {"a lock naming a process that is gone",
         QByteArray::number(DeadPid()) + "\nlptsynth\n" + QSysInfo::machineHostName().toUtf8() + "\n"},
        {"a lock the run was killed while making", ""},
    };
    for (const auto& c : cases) {
        RemoveBeside(settings);
        WriteFile(settings, HandWritten());
        Touch(settings + ".backup", "[wiring]\n", now.addSecs(-120));
        Touch(settings + ".lock", c.lock, now.addSecs(-60));
        Touch(settings + ".AbCdEf", HandWritten().left(100), now.addSecs(-30));
        Touch(settings + ".unsaved.QwErTy", "", now.addSecs(-30));
        Touch(settings + ".unsaved", HandWritten(), now.addSecs(-30));

        const quint16 port = FreePort();
        Headless run({"--simulate", "--rigctl", QString::number(port), "--settings", settings});
        ASSERT_TRUE(Serves(port)) << c.what << ": " << run.Err().toStdString();
        EXPECT_EQ(Leftovers(settings), std::vector<std::string>{"lptsynth-killed.ini.backup"}) << c.what;
        EXPECT_TRUE(QFileInfo::exists(settings + ".unsaved")) << c.what << ": that one is for a person to read";
        EXPECT_EQ(run.Terminate(), 0);
        EXPECT_EQ(ReadAll(settings), HandWritten()) << c.what;
    }
    RemoveBeside(settings);
    QFile::remove(settings + ".backup");
}

// A lock that names this very process was left by an earlier run whose PID came round again (a
// container started again): it is taken over, not obeyed.
TEST(SettingsFile, ALockNamingThisVeryProcessIsTakenOver) {
    const QString settings = Temp("lptsynth-same-pid.ini");
    RemoveBeside(settings);
    WriteFile(settings + ".lock", QByteArray::number(QCoreApplication::applicationPid()) + "\n" +
                                      QCoreApplication::applicationName().toUtf8() + "\n" +
                                      QSysInfo::machineHostName().toUtf8() + "\n");
    QString refusal;
    std::unique_ptr<SettingsLock> lock = SettingsLock::Take(settings, refusal);
    ASSERT_NE(lock, nullptr) << refusal.toStdString();
    EXPECT_TRUE(lock->Held());
    lock.reset();
    EXPECT_FALSE(QFileInfo::exists(settings + ".lock"));
    RemoveBeside(settings);
}

// kill -9 at a random moment, 50 times, while a run writes the file over and over: the file is always
// one complete version, the last one written or the one being written, and no temporary remains once
// the next run has started. Each run starts as the program does (settings_writer); the last start is
// the program's own.
TEST(SettingsFile, KillNineInTheMiddleOfSavesLeavesOneCompleteVersion) {
    const QString settings = Temp("lptsynth-kill-nine.ini");
    RemoveBeside(settings);
    WriteFile(settings, HandWritten());
    const auto parsed = settings::IniDocument::Parse(HandWritten().toStdString());
    ASSERT_TRUE(std::holds_alternative<settings::IniDocument>(parsed));
    const auto version = [&](long number) {
        settings::IniDocument document = std::get<settings::IniDocument>(parsed);
        document.Set({{"lc72131", {{"if_khz", std::to_string(number)}}}});
        return QByteArray::fromStdString(document.Text());
    };

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> writes(1, 40);
    QByteArray expected = HandWritten();
    long next = 1;
    int leftBehind = 0;
    int inFlight = 0;  // kills after a write's rename and before it was told
    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run << ", seed " << seed);
        leftBehind += static_cast<int>(Leftovers(settings).size());
        QProcess writer;
        writer.start(QStringLiteral(SETTINGS_WRITER_BINARY), {settings, QString::number(next)});
        ASSERT_TRUE(writer.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([&] { return writer.canReadLine() || writer.state() != QProcess::Running; }, 30000));
        ASSERT_EQ(writer.readLine(), "ready\n") << writer.readAllStandardError().toStdString();
        EXPECT_EQ(Leftovers(settings), std::vector<std::string>()) << "the start cleared them";
        EXPECT_EQ(ReadAll(settings), expected) << "the start read the file and wrote nothing";

        writer.write("go\n");
        const int until = writes(random);
        QByteArray out;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                out += writer.readAll();
                return out.count('\n') >= until || writer.state() != QProcess::Running;
            },
            30000));
        ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
        ASSERT_TRUE(writer.waitForFinished(30000));
        out += writer.readAll();
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << writer.readAllStandardError().toStdString();

        const QList<QByteArray> lines = out.trimmed().split('\n');
        ASSERT_TRUE(lines.last().startsWith("wrote ")) << out.toStdString();
        const long last = lines.last().mid(6).toLong();
        const QByteArray now = ReadAll(settings);
        ASSERT_TRUE(now == version(last) || now == version(last + 1))
            << "after \"wrote " << last << "\" the file is:\n" << now.toStdString();
        inFlight += now == version(last + 1) ? 1 : 0;
        expected = now;
        next = last + 2;
    }
    std::cout << "kill -9, 50 runs: " << leftBehind + Leftovers(settings).size()
              << " left a temporary beside the file, " << inFlight << " found the write it killed renamed\n";

    const quint16 port = FreePort();
    Headless program({"--simulate", "--rigctl", QString::number(port), "--settings", settings});
    ASSERT_TRUE(Serves(port)) << program.Err().toStdString();
    EXPECT_EQ(Leftovers(settings), std::vector<std::string>());
    EXPECT_EQ(program.Terminate(), 0);
    EXPECT_EQ(program.Warnings(), "");
    EXPECT_EQ(ReadAll(settings), expected);
    RemoveBeside(settings);
}

}  // namespace
