#pragma once

// The built program run as a service runs it (no display at all), its files, and Debian's rigctl
// against it: shared by the tests that start the program itself.

#include <gtest/gtest.h>
#include <signal.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

inline QString Temp(const char* name) { return QString::fromStdString(::testing::TempDir()) + QLatin1String(name); }

// A regular file's bytes; a device (/dev/full reads without end) or a folder only says what it is.
inline QByteArray ReadAll(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        return QFileInfo::exists(path) ? QByteArray("(not a regular file)") : QByteArray("(no file)");
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

inline void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

inline quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The program as a service runs it: no display at all.
// The line a run without a window starts with: what chip, port and rigctl address it runs on.
inline const QRegularExpression& StartLine() {
    static const QRegularExpression line(QStringLiteral("^lptsynth: (LC72131|LM7001) (на порту|on) [^\n]*\n"),
                                         QRegularExpression::MultilineOption);
    return line;
}

class Headless {
public:
    explicit Headless(const QStringList& arguments, const QString& wrapper = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process_.setProcessEnvironment(environment);
        const QStringList all = QStringList{QStringLiteral("--headless")} + arguments;
        if (wrapper.isEmpty()) {
            process_.start(QStringLiteral(LPTSYNTH_BINARY), all);
        } else {
            process_.start(QStringLiteral("/bin/sh"),
                           QStringList{QStringLiteral("-c"), wrapper + QStringLiteral(" exec \"$0\" \"$@\""),
                                       QStringLiteral(LPTSYNTH_BINARY)} + all);
        }
        EXPECT_TRUE(process_.waitForStarted());
    }

    qint64 Pid() const { return process_.processId(); }
    // Waits for it to end by itself; its exit code.
    int Finish() {
        EXPECT_TRUE(process_.waitForFinished(30000));
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }
    int Terminate() {
        kill(static_cast<pid_t>(process_.processId()), SIGTERM);
        return Finish();
    }
    QString Err() { return QString::fromUtf8(process_.readAllStandardError()); }
    // Standard error without the line that says the run started, which every run writes.
    QString Warnings() {
        QString warnings = Err();
        warnings.remove(StartLine());
        return warnings;
    }

private:
    QProcess process_;
};

// The program's warnings in what it wrote to standard error, one block each (the line that says the run
// is up is not one): a block's first line
// starts with "lptsynth:", and its other lines are indented. Other lines (Qt's own messages) are not
// the program's and end a block.
inline QStringList Warnings(const QString& err) {
    QStringList blocks;
    bool open = false;
    for (const QString& line : err.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (StartLine().match(line + QLatin1Char('\n')).hasMatch()) {
            open = false;
        } else if (line.startsWith(QLatin1String("lptsynth:"))) {
            blocks << line;
            open = true;
        } else if (open && line.startsWith(QLatin1Char(' '))) {
            blocks.back() += QLatin1Char('\n') + line;
        } else {
            open = false;
        }
    }
    return blocks;
}

// One run of Debian's rigctl against the program; its standard output.
inline QString Rigctl(quint16 port, const QStringList& commands) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("rigctl"));
    if (program.isEmpty()) {
        ADD_FAILURE() << "rigctl is not installed (scripts/deps.sh installs libhamlib-utils with the test set)";
        return {};
    }
    QProcess client;
    client.start(program, QStringList{"-m", "2", "-r", QStringLiteral("127.0.0.1:%1").arg(port)} + commands);
    EXPECT_TRUE(client.waitForFinished(60000));
    return QString::fromUtf8(client.readAllStandardOutput());
}

inline bool Serves(quint16 port) {
    return QTest::qWaitFor(
        [port] {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, port);
            return probe.waitForConnected(100);
        },
        60000);
}
