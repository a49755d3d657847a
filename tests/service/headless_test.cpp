// The program without a window, started as a service starts it: tuned end to end by Hamlib's rigctl,
// ended by SIGTERM in the middle of continuous sending with a trace that sigrok-cli reads whole and
// its settings written; and the settings file's failures, each one clear error that loses nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>

#include "support/headless_run.h"

namespace {

using ::testing::HasSubstr;

QStringList DecodedWords(const QString& vcd) {
    QProcess sigrok;
    sigrok.start(QStandardPaths::findExecutable(QStringLiteral("sigrok-cli")),
                 {"-I", "vcd", "-i", vcd, "-A", "spi=mosi-data", "-P",
                  "spi:clk=CL:mosi=DI:cs=CE:cs_polarity=active-high:cpol=1:cpha=1:bitorder=lsb-first:wordsize=24"});
    EXPECT_TRUE(sigrok.waitForFinished(60000));
    EXPECT_EQ(sigrok.exitCode(), 0) << sigrok.readAllStandardError().toStdString();
    QStringList words;
    for (const QString& line : QString::fromUtf8(sigrok.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        words << line.section(':', -1).trimmed().toUpper();
    }
    return words;
}

// Tuned from afar, ended by SIGTERM while it sends every 100 ms: the trace is complete up to its last
// frame, and the settings file has what the run left.
TEST(Headless, TunedByRigctlAndEndedBySigtermDuringContinuousSending) {
    const QString settings = Temp("lptsynth-headless.ini");
    const QString trace = Temp("lptsynth-headless.vcd");
    QFile::remove(settings);
    WriteFile(settings, "[lc72131]\ncontinuous_sending=true\n");
    const quint16 port = FreePort();
    Headless run({"--simulate", "--bus-delay-us", "2", "--rigctl", QString::number(port), "--settings", settings,
                  "--trace", trace});
    ASSERT_TRUE(Serves(port)) << run.Err().toStdString();
    Rigctl(port, {"F", "98500000"});
    EXPECT_EQ(Rigctl(port, {"f"}).trimmed(), "98500000");
    // A few ticks of continuous sending, the new tuning among them. The trace is written a whole
    // transfer at a time, so what is on disk so far reads as a trace.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QStringList sent = DecodedWords(trace);
        return sent.size() >= 6 && sent.contains(QStringLiteral("4A0F64"));
    }, 120000));
    EXPECT_EQ(run.Terminate(), 0);

    // Every tick: IN1, IN2, and the status read (its DI stays low).
    const QStringList words = DecodedWords(trace);
    ASSERT_GE(words.size(), 6);
    EXPECT_EQ(words.size() % 3, 0) << words.join(' ').toStdString();
    EXPECT_EQ(words.mid(words.size() - 3), (QStringList{"4A0F64", "132200", "00"}))
        << "the last tick whole, with 98.5 MHz: divider 3940";
    EXPECT_TRUE(ReadAll(trace).endsWith('\n'));
    const QByteArray saved = ReadAll(settings);
    EXPECT_THAT(saved.toStdString(), HasSubstr("divider=3940\n"));
    EXPECT_THAT(saved.toStdString(), HasSubstr("continuous_sending=true\n"));
    EXPECT_THAT(saved.toStdString(), HasSubstr("[window]\npage=lc72131\n"));
}

TEST(Headless, TheSimulatedLm7001IsTheChipInFront) {
    const QString settings = Temp("lptsynth-headless-lm.ini");
    QFile::remove(settings);
    const quint16 port = FreePort();
    Headless run({"--port", "sim:lm7001", "--rigctl", QString::number(port), "--settings", settings});
    ASSERT_TRUE(Serves(port)) << run.Err().toStdString();
    Rigctl(port, {"F", "98100000"});
    EXPECT_EQ(run.Terminate(), 0);
    EXPECT_THAT(ReadAll(settings).toStdString(), HasSubstr("[lm7001]\nbo1=open\nbo2=open\nbo3=open\ncontinuous_sending=false\ndivider=981\n"));
}

// The program in English, whatever the machine's locale.
const QString InEnglish = QStringLiteral("unset LC_ALL LC_MESSAGES; export LANG=en_US.UTF-8 LANGUAGE=en;");

// A simulated chip never changes the page the settings file keeps: a set-up tried on the simulator
// and copied to the service drives the chip it was made for. A port that names its chip puts that
// chip in front for the run (remote tuning reaches it); --simulate alone keeps the saved page in front.
// A saved page of the other chip is said once.
struct SimulatorCase {
    QByteArray file;
    QStringList port;
    QByteArray keeps;        // in the file at the end
    QByteArray tuned;        // the section remote tuning reached, in the file at the end
    const char* warning;     // empty: none
};

const SimulatorCase SimulatorCases[] = {
    {"[window]\npage=lm7001\n[lm7001]\ndivider=985\n", {"--simulate"}, "[window]\npage=lm7001\n",
     "divider=981\n", "The settings file's page is the LM7001's, but --simulate simulates an LC72131: what the "
     "LM7001 page sends reaches no chip. For a simulated LM7001:\n      lptsynth --port sim:lm7001\n"},
    {"[window]\npage=settings\n", {"--simulate"}, "[window]\npage=settings\n", "divider=3924\n", ""},
    {"[window]\npage=lc72131\n", {"--port", "sim:lm7001"}, "[window]\npage=lc72131\n", "divider=981\n",
     "The settings file's page is the LC72131's, but the port simulates an LM7001: the LM7001 page is in front "
     "for this run, and the file keeps page=lc72131 until the page is changed.\n"},
    {"[window]\npage=lm7001\n", {"--port", "sim:lm7001"}, "[window]\npage=lm7001\n", "divider=981\n", ""},
    {"[window]\npage=lc72131\n", {"--port", "sim:lc72131"}, "[window]\npage=lc72131\n", "divider=3924\n", ""},
};

TEST(Headless, ASimulatedChipKeepsTheSavedPage) {
    for (const SimulatorCase& c : SimulatorCases) {
        const QString settings = Temp("lptsynth-simulator.ini");
        QFile::remove(settings);
        WriteFile(settings, c.file);
        const quint16 port = FreePort();
        Headless run(c.port + QStringList{"--rigctl", QString::number(port), "--settings", settings}, InEnglish);
        ASSERT_TRUE(Serves(port)) << run.Err().toStdString();
        Rigctl(port, {"F", "98100000"});  // answered: the event loop runs, and said what it had to
        EXPECT_EQ(run.Terminate(), 0);
        const std::string where = c.file.toStdString() + " " + c.port.join(' ').toStdString();
        const std::string saved = ReadAll(settings).toStdString();
        EXPECT_THAT(saved, HasSubstr(c.keeps.toStdString())) << where;
        EXPECT_THAT(saved, HasSubstr(c.tuned.toStdString())) << where << ": the chip in front was tuned";
        const QStringList warnings = Warnings(run.Err());
        if (*c.warning == 0) {
            EXPECT_TRUE(warnings.isEmpty()) << where << ": " << warnings.join('\n').toStdString();
        } else {
            ASSERT_EQ(warnings.size(), 1) << where << ": " << run.Err().toStdString();
            EXPECT_EQ((warnings.front() + '\n').toStdString(), std::string("lptsynth: ") + c.warning) << where;
        }
    }
}

// With the window too: it opens with the page in front the run asked for, and closes (SIGTERM ends it
// as closing it does) with the settings file's page as it was.
TEST(Window, ASimulatedChipKeepsTheSavedPage) {
    for (const SimulatorCase& c : SimulatorCases) {
        const QString settings = Temp("lptsynth-window-simulator.ini");
        QFile::remove(settings);
        WriteFile(settings, c.file);
        const quint16 port = FreePort();
        QProcess window;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
        window.setProcessEnvironment(environment);
        window.start(QStringLiteral(LPTSYNTH_BINARY), c.port + QStringList{"--rigctl", QString::number(port), "--settings", settings});
        ASSERT_TRUE(window.waitForStarted());
        ASSERT_TRUE(Serves(port)) << window.readAllStandardError().toStdString();
        Rigctl(port, {"F", "98100000"});
        // Saved at most a second after the change: the chip in front was tuned.
        const std::string where = c.file.toStdString() + " " + c.port.join(' ').toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return ReadAll(settings).contains(c.tuned); }, 30000)) << where;
        kill(static_cast<pid_t>(window.processId()), SIGTERM);
        ASSERT_TRUE(window.waitForFinished(30000));
        const QString err = QString::fromUtf8(window.readAllStandardError());
        EXPECT_EQ(window.exitCode(), 0) << err.toStdString();
        EXPECT_THAT(ReadAll(settings).toStdString(), HasSubstr(c.keeps.toStdString())) << where;
        EXPECT_EQ(Warnings(err).size(), *c.warning == 0 ? 0 : 1) << where << ": " << err.toStdString();
    }
}

TEST(Headless, ARigctlPortThatCannotBeBoundEndsTheRunWithStatusOne) {
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    Headless run({"--simulate", "--rigctl", QString::number(taken.serverPort())});
    EXPECT_EQ(run.Finish(), 1);
    EXPECT_THAT(run.Err().toStdString(), HasSubstr("rigctl server on 127.0.0.1:"));
}

// Each failure of the settings file: one error naming the file (and the key), exit 2, and the file
// as it was.
TEST(Headless, ASettingsFileThatCannotBeUsedIsOneClearErrorAndLosesNothing) {
    const QString bad = Temp("lptsynth-bad.ini");
    const QString corrupt = Temp("lptsynth-corrupt.ini");
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i) {
        garbage += static_cast<char>((i * 7919 + 13) % 256);
    }
    WriteFile(bad, "[lc72131]\nmode=FM\n");
    WriteFile(corrupt, garbage);
    const QString twice = Temp("lptsynth-twice.ini");
    WriteFile(twice, "[lc72131]\ndivider=1000 ; 25 MHz\n\ndivider=2000\n");
    const QString sectionTwice = Temp("lptsynth-section-twice.ini");
    WriteFile(sectionTwice, "[lc72131]\ndivider=1000\n[wiring]\nce=D0\n[lc72131]\nmode=FMIN\n");
    const QString large = Temp("lptsynth-large.ini");
    QByteArray comments = "[lc72131]\n";
    while (comments.size() <= (1 << 20)) {
        comments += "; " + QByteArray(61, 'x') + "\n";
    }
    WriteFile(large, comments);
    const QString folder = QString::fromStdString(::testing::TempDir());
    const struct {
        QString file;
        const char* says;
    } cases[] = {
        {bad, "line 2: [lc72131] mode=FM: allowed is FMIN, AMIN-2-40 or AMIN-0.5-10"},
        {corrupt, "this is not a settings file"},
        {twice, "line 4: [lc72131] divider is set again; line 2 sets it already"},
        {sectionTwice, "line 5: [lc72131] begins again; it began at line 1 already"},
        {large, "is larger than a settings file may be (1048586 bytes; the limit is 1 MiB)"},
        {QStringLiteral("/dev/full"), "/dev/full: is not a regular file"},
        {folder, "is a folder"},
        {folder + QStringLiteral("no-such-folder/settings.ini"), "cannot be written"},
    };
    for (const auto& c : cases) {
        const QByteArray before = ReadAll(c.file);
        Headless run({"--simulate", "--settings", c.file});
        EXPECT_EQ(run.Finish(), 2) << c.file.toStdString();
        const QString err = run.Err();
        EXPECT_THAT(err.toStdString(), HasSubstr(c.file.toStdString())) << "names the file";
        EXPECT_THAT(err.toStdString(), HasSubstr(c.says));
        EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
        EXPECT_EQ(ReadAll(c.file), before);
    }
}

// A disk that is full when the settings are saved (a file-size limit of 0 stands for one): one warning,
// and the file as it was, whole.
TEST(Headless, ASaveThatCannotBeWrittenIsSaidOnceAndTheFileStaysWhole) {
    const QString settings = Temp("lptsynth-full.ini");
    WriteFile(settings, "[lc72131]\ndivider=2000\n");
    const QByteArray before = ReadAll(settings);
    const quint16 port = FreePort();
    Headless run({"--simulate", "--rigctl", QString::number(port), "--settings", settings},
                 QStringLiteral("trap '' XFSZ; ulimit -f 0;"));
    ASSERT_TRUE(Serves(port)) << run.Err().toStdString();
    Rigctl(port, {"F", "100000000"});
    // The save after the change, while it runs; then the one at the end.
    QString err;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (err += run.Err()).contains(QStringLiteral("could not be saved")); }, 60000));
    EXPECT_EQ(run.Terminate(), 0);
    err += run.Err();
    EXPECT_THAT(err.toStdString(), HasSubstr("the settings could not be saved: " + settings.toStdString() +
                                             ": cannot be written (File too large); it is as it was"));
    EXPECT_EQ(err.count(QStringLiteral("could not be saved")), 1) << err.toStdString();
    EXPECT_EQ(ReadAll(settings), before);
    const QStringList left = QDir(QString::fromStdString(::testing::TempDir())).entryList({"lptsynth-full.ini*"});
    EXPECT_EQ(left, QStringList{"lptsynth-full.ini"}) << "no half-written file beside it";
}

// A trace onto a FIFO with no reader never holds the start up, and one onto a full disk stops with
// one warning; the program runs on, and ends cleanly.
TEST(Headless, ATraceThatCannotBeWrittenNeverHoldsTheProgramUp) {
    const QString fifo = Temp("lptsynth-headless.fifo");
    QFile::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    for (const QString& trace : {fifo, QStringLiteral("/dev/full")}) {
        const quint16 port = FreePort();
        Headless run({"--simulate", "--rigctl", QString::number(port), "--trace", trace});
        ASSERT_TRUE(Serves(port)) << trace.toStdString() << ": the program started";
        EXPECT_EQ(Rigctl(port, {"f"}).trimmed(), "25000000");
        EXPECT_EQ(run.Terminate(), 0);
        const QString err = run.Warnings();
        EXPECT_THAT(err.toStdString(), HasSubstr(trace.toStdString()));
        EXPECT_EQ(Warnings(err).size(), 1) << err.toStdString();
    }
    QFile::remove(fifo);
}

}  // namespace
