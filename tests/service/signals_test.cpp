// What the system's signals do to a run without a window: SIGQUIT ends it as SIGTERM does, with the
// settings written; SIGHUP reads the settings file again and applies it, and a file that is not good
// is said as at start while the running settings stay; without a settings file SIGHUP ends the run
// (the terminal that started it was closed). A run that started says so in one line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <QFile>
#include <QTest>

#include "support/headless_run.h"

namespace {

using ::testing::HasSubstr;

QString Settings(const char* name, const QByteArray& text) {
    const QString path = Temp(name);
    QFile::remove(path);
    WriteFile(path, text);
    return path;
}

TEST(Signals, SigquitAndSigtermEndTheRunWithTheLastChangeWritten) {
    for (const int number : {SIGQUIT, SIGTERM, SIGINT}) {
        SCOPED_TRACE(number);
        const QString settings = Settings("lptsynth-signals-end.ini", "; my receiver\n[lc72131]\ndivider=1000\n");
        const quint16 port = FreePort();
        Headless run({"--simulate", "--rigctl", QString::number(port), "--settings", settings});
        ASSERT_TRUE(Serves(port)) << run.Err().toStdString();
        Rigctl(port, {"F", "98500000"});
        kill(static_cast<pid_t>(run.Pid()), number);
        EXPECT_EQ(run.Finish(), 0);
        const std::string saved = ReadAll(settings).toStdString();
        EXPECT_THAT(saved, HasSubstr("; my receiver\n[lc72131]\ndivider=3940\n"));
    }
}

TEST(Signals, SighupAppliesTheSettingsFileAsItIsNowAndRefusesABadOne) {
    const QString settings = Settings("lptsynth-signals-reload.ini", "[lc72131]\ndivider=1000\n");
    const quint16 port = FreePort();
    Headless run({"--simulate", "--rigctl", QString::number(port), "--settings", settings});
    ASSERT_TRUE(Serves(port)) << run.Err().toStdString();
    ASSERT_EQ(Rigctl(port, {"f"}).trimmed(), "25000000");

    // Edited by hand while it runs: taken at SIGHUP, as if set in the window.
    WriteFile(settings, "[lc72131]\n; now 98.5 MHz\ndivider=3940\n");
    kill(static_cast<pid_t>(run.Pid()), SIGHUP);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Rigctl(port, {"f"}).trimmed() == "98500000"; }, 20000));

    // A bad value: said as a start says it, and the run keeps what it has.
    WriteFile(settings, "[lc72131]\ndivider=3940\nmode=XYZ\n");
    kill(static_cast<pid_t>(run.Pid()), SIGHUP);
    QString err;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (err += run.Err()).contains(QStringLiteral("mode=XYZ")); }, 20000));
    EXPECT_THAT(err.toStdString(), HasSubstr("lptsynth: --settings "));
    EXPECT_EQ(Rigctl(port, {"f"}).trimmed(), "98500000");

    // Ended: the bad line a person wrote is not overwritten, and the run did not stop on it.
    EXPECT_EQ(run.Terminate(), 0);
    EXPECT_THAT(ReadAll(settings).toStdString(), HasSubstr("mode=XYZ"));
}

TEST(Signals, WithoutASettingsFileSighupEndsTheRun) {
    const quint16 port = FreePort();
    Headless run({"--simulate", "--rigctl", QString::number(port)});
    ASSERT_TRUE(Serves(port)) << run.Err().toStdString();
    kill(static_cast<pid_t>(run.Pid()), SIGHUP);
    EXPECT_EQ(run.Finish(), 0);
}

TEST(Signals, ARunThatStartedSaysOnWhatAndWhere) {
    const quint16 port = FreePort();
    Headless run({"--port", "sim:lm7001", "--rigctl", QString::number(port)});
    ASSERT_TRUE(Serves(port)) << run.Err().toStdString();
    EXPECT_EQ(run.Terminate(), 0);
    const std::string err = run.Err().toStdString();
    EXPECT_THAT(err, HasSubstr(QStringLiteral("lptsynth: LM7001 на порту sim:lm7001, rigctl на 127.0.0.1:%1\n").arg(port).toStdString()));

    Headless quiet({"--simulate"});
    QString said;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (said += quiet.Err()).contains(QStringLiteral("rigctl")); }, 20000));
    EXPECT_EQ(quiet.Terminate(), 0);
    EXPECT_THAT(said.toStdString(), HasSubstr("lptsynth: LC72131 на порту sim, без rigctl\n"));
}

}  // namespace
