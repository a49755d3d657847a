#pragma once

// The program's command line, read before any window system is needed, so that --help, --version
// and every error work without a display. Qt's own options (-platform, -style, ...) are left for
// QApplication.

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

struct Options {
    QString port = QStringLiteral("/dev/parport0");  // the --port text
    QString trace;                                   // --trace FILE.vcd, empty: no trace
    uint32_t traceMaxMb = 100;                       // --trace-max-mb N: the trace file stops at N MiB
    uint32_t busDelayUs = 0;                         // --bus-delay-us N, 0: the loop count
    bool rigctl = false;                             // --rigctl [ADDRESS:]PORT
    QHostAddress rigctlAddress{QHostAddress::LocalHost};
    quint16 rigctlPort = 0;
    QString settings;                                // --settings FILE, empty: nothing is read or written
    bool headless = false;                           // --headless: no window, no display
};

struct CommandLine {
    enum class Outcome { Run, Exit };
    Outcome outcome = Outcome::Run;
    int exitCode = 0;  // for Exit: 0 after --help or --version, 2 after an error
    QString out;       // for standard output
    QString err;       // for standard error
    Options options;
};

inline constexpr int ExitUsageError = 2;
inline constexpr int ExitNoDisplay = 1;

// `arguments` as QCoreApplication::arguments() gives them, the program's name first.
CommandLine ParseCommandLine(const QStringList& arguments);

// The arguments without Qt's own options and their values.
QStringList WithoutQtOptions(const QStringList& arguments);

// The text of --help (and with Qt's options, of --help-all).
QString HelpText(bool withQtOptions);

// The address --rigctl listens on for a host name: of the addresses `name` resolves to, the first that
// is this machine's (`local`, or a loopback address), IPv4 before IPv6. Without one, `error` says why.
std::optional<QHostAddress> LocalAddressOf(const QString& name, const QList<QHostAddress>& resolved,
                                           const QList<QHostAddress>& local, QString& error);
