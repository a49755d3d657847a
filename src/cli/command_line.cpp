#include "cli/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <variant>

#include "ports/registry.h"
#include "remote/rigctl_commands.h"

namespace {

// Qt's standard options: those that take a value, and those that stand alone.
const QStringList QtOptionsWithValue = {
    QStringLiteral("platform"),  QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),    QStringLiteral("qwindowgeometry"),    QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"), QStringLiteral("session"),         QStringLiteral("display"),
    QStringLiteral("geometry"),  QStringLiteral("style"),              QStringLiteral("stylesheet"),
    QStringLiteral("title"),     QStringLiteral("name"),               QStringLiteral("visual"),
    QStringLiteral("qmljsdebugger"),
};
const QStringList QtOptionsAlone = {
    QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
    QStringLiteral("dograb"),  QStringLiteral("sync"),
};

constexpr uint32_t MaxBusDelayUs = 10000;  // a send would take two seconds
constexpr uint32_t MaxTraceMb = 1048576;   // a tebibyte

QString Name(const QString& argument) {
    QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    return name.section(QLatin1Char('='), 0, 0);
}

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")};
    QCommandLineOption helpAll{QStringLiteral("help-all"), QStringLiteral("Show this help with Qt's own options and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version and exit.")};
    QCommandLineOption port{QStringLiteral("port"), QString(), QStringLiteral("PORT")};
    QCommandLineOption simulate{QStringLiteral("simulate"), QStringLiteral("The built-in simulated LC72131 (= --port sim).")};
    QCommandLineOption trace{QStringLiteral("trace"),
                             QStringLiteral("Record every bus line change to FILE.vcd (PulseView, GTKWave, sigrok-cli)."),
                             QStringLiteral("FILE.vcd")};
    QCommandLineOption traceMaxMb{QStringLiteral("trace-max-mb"),
                                  QStringLiteral("Stop the trace, with a warning, before its file grows beyond N MiB "
                                                 "(1..1048576, default 100)."),
                                  QStringLiteral("N")};
    QCommandLineOption rigctl{QStringLiteral("rigctl"),
                              QStringLiteral("Serve Hamlib's NET rigctl protocol (model 2) on PORT, on 127.0.0.1 unless "
                                             "an ADDRESS is given (an IP address, or a name of this machine such as "
                                             "localhost), so that radio software can tune the synthesizer; up to %1 "
                                             "clients at once, one more is answered RPRT -9 and closed.")
                                  .arg(remote::MaxClients),
                              QStringLiteral("[ADDRESS:]PORT")};
    QCommandLineOption settings{QStringLiteral("settings"),
                                QStringLiteral("Read everything the window sets from FILE at start, and write it back "
                                               "after a change and at the end (INI; created when missing)."),
                                QStringLiteral("FILE")};
    QCommandLineOption headless{QStringLiteral("headless"),
                                QStringLiteral("Run without a window or a display: the chip, the 100 ms cycle, --trace "
                                               "and --rigctl as the settings say; SIGTERM ends it.")};
    QCommandLineOption busDelay{QStringLiteral("bus-delay-us"),
                                QStringLiteral("Make each bus delay N microseconds (1..10000) instead of the "
                                               "fixed 70000-iteration loop."),
                                QStringLiteral("N")};

    Parser() {
        port.setDescription(QStringLiteral("The port the chip is wired to (default /dev/parport0): ") +
                            QString::fromStdString(PortRegistry::Instance().KnownForms()) + QLatin1Char('.'));
        parser.setApplicationDescription(
            QStringLiteral("Sets up LC72131 and LM7001 PLL frequency synthesizers on a parallel port, GPIO lines or an\n"
                           "FTDI adapter, and watches what the LC72131 answers."));
        parser.addOptions({help, helpAll, version, port, simulate, trace, traceMaxMb, busDelay, rigctl, settings, headless});
    }
};

// The reason, and where to read more, as GNU tools put it; `program` as the user started it.
CommandLine Error(const QString& program, const QString& message) {
    CommandLine result;
    result.outcome = CommandLine::Outcome::Exit;
    result.exitCode = ExitUsageError;
    result.err = QStringLiteral("lptsynth: %1\nTry '%2 --help' for more information.\n").arg(message, program);
    return result;
}

// An option that takes a value must not swallow the next option: "--port --simulate".
QString SingleValue(const QCommandLineParser& parser, const QCommandLineOption& option, QString& error) {
    const QStringList values = parser.values(option);
    const QString name = QStringLiteral("--") + option.names().constLast();
    if (values.size() > 1) {
        error = name + QStringLiteral(" given more than once");
        return {};
    }
    if (!values.isEmpty() && values.front().startsWith(QLatin1Char('-'))) {
        error = name + QStringLiteral(" needs a value, not the option ") + values.front();
        return {};
    }
    return values.value(0);
}

// "4532", "127.0.0.1:4532", "0.0.0.0:4532", "[::1]:4532".
bool ParseListenAddress(const QString& text, QHostAddress& address, quint16& port, QString& error) {
    QString portText = text;
    address = QHostAddress(QHostAddress::LocalHost);
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QStringLiteral("]:"));
        if (close < 0 || !address.setAddress(text.mid(1, close - 1))) {
            error = QStringLiteral("--rigctl: '%1' is no [ADDRESS]:PORT").arg(text);
            return false;
        }
        portText = text.mid(close + 2);
    } else if (text.count(QLatin1Char(':')) == 1) {
        const QString host = text.section(QLatin1Char(':'), 0, 0);
        if (!address.setAddress(host)) {
            const QHostInfo found = QHostInfo::fromName(host);
            if (found.error() != QHostInfo::NoError || found.addresses().isEmpty()) {
                error = QStringLiteral("--rigctl: '%1' is neither an IP address nor a host name that resolves (%2)")
                            .arg(host, found.errorString());
                return false;
            }
            const std::optional<QHostAddress> local =
                LocalAddressOf(host, found.addresses(), QNetworkInterface::allAddresses(), error);
            if (!local) {
                return false;
            }
            address = *local;
        }
        portText = text.section(QLatin1Char(':'), 1);
    } else if (text.contains(QLatin1Char(':'))) {
        error = QStringLiteral("--rigctl: write an IPv6 address in brackets, as [::1]:4532");
        return false;
    }
    bool ok = false;
    const uint value = portText.toUInt(&ok);
    if (!ok || value < 1 || value > 65535) {
        error = QStringLiteral("--rigctl: the port is a number from 1 to 65535, not '%1'").arg(portText);
        return false;
    }
    port = static_cast<quint16>(value);
    return true;
}

}  // namespace

std::optional<QHostAddress> LocalAddressOf(const QString& name, const QList<QHostAddress>& resolved,
                                           const QList<QHostAddress>& local, QString& error) {
    const auto isLocal = [&local](const QHostAddress& address) {
        return address.isLoopback() || local.contains(address);
    };
    for (const auto protocol : {QAbstractSocket::IPv4Protocol, QAbstractSocket::IPv6Protocol}) {
        for (const QHostAddress& address : resolved) {
            if (address.protocol() == protocol && isLocal(address)) {
                return address;
            }
        }
    }
    QStringList addresses;
    for (const QHostAddress& address : resolved) {
        addresses << address.toString();
    }
    error = (addresses.size() == 1 ? QStringLiteral("--rigctl: '%1' resolves to %2, which is no address of this machine")
                                   : QStringLiteral("--rigctl: '%1' resolves to %2, none of them an address of this machine"))
                .arg(name, addresses.join(QStringLiteral(", ")));
    return std::nullopt;
}

QStringList WithoutQtOptions(const QStringList& arguments) {
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (i == 0 || !argument.startsWith(QLatin1Char('-')) || argument == QStringLiteral("--")) {
            kept << argument;
            continue;
        }
        const QString name = Name(argument);
        if (QtOptionsAlone.contains(name)) {
            continue;
        }
        if (QtOptionsWithValue.contains(name) && !argument.startsWith(QStringLiteral("---"))) {
            if (!argument.contains(QLatin1Char('=')) && name != QStringLiteral("qmljsdebugger")) {
                ++i;  // its value
            }
            continue;
        }
        kept << argument;
    }
    return kept;
}

QString HelpText(bool withQtOptions) {
    Parser p;
    QString text = p.parser.helpText();
    text.replace(QRegularExpression(QStringLiteral("^Usage: \\S*")), QStringLiteral("Usage: lptsynth"));
    text += QStringLiteral("\nThe rigctl commands --rigctl serves (plain, or extended after +, ;, | or ,):\n") +
            QString::fromStdString(remote::CommandHelp());
    text += QStringLiteral(
        "\nExit status:\n"
        "  0  after a normal run (also when the port cannot be opened: the program runs without it)\n"
        "  1  when there is no graphical session, or with --headless when the rigctl port cannot be bound\n"
        "  2  after a command-line error, or a settings file that cannot be used or that another run has\n");
    if (withQtOptions) {
        text += QStringLiteral(
            "\nQt's options (passed on to Qt):\n"
            "  -platform NAME             platform plugin: xcb, wayland, offscreen, ...\n"
            "  -display DISPLAY           the X display to use\n"
            "  -style STYLE               widget style: Fusion, Windows, ...\n"
            "  -stylesheet FILE           a Qt style sheet for the window\n"
            "  -reverse                   right-to-left layout\n"
            "  -geometry GEOMETRY         the window's place, as X11 programs take it\n"
            "  -platformtheme, -plugin, -qwindowgeometry, -qwindowicon, -qwindowtitle, -session,\n"
            "  -title, -name, -visual, -widgetcount, -nograb, -dograb, -sync: see the Qt documentation\n");
    }
    return text;
}

CommandLine ParseCommandLine(const QStringList& arguments) {
    const QString program = arguments.value(0, QStringLiteral("lptsynth"));
    Parser p;
    if (!p.parser.parse(WithoutQtOptions(arguments))) {
        return Error(program, p.parser.errorText());
    }
    CommandLine result;
    if (p.parser.isSet(p.help) || p.parser.isSet(p.helpAll)) {
        result.outcome = CommandLine::Outcome::Exit;
        result.out = HelpText(p.parser.isSet(p.helpAll));
        return result;
    }
    if (p.parser.isSet(p.version)) {
        result.outcome = CommandLine::Outcome::Exit;
        result.out = QStringLiteral("lptsynth %1\n").arg(QStringLiteral(LPTSYNTH_VERSION));
        return result;
    }
    if (!p.parser.positionalArguments().isEmpty()) {
        return Error(program, QStringLiteral("unexpected argument '%1' (a port is given as --port %1)")
                         .arg(p.parser.positionalArguments().front()));
    }

    QString error;
    const QString port = SingleValue(p.parser, p.port, error);
    const QString trace = error.isEmpty() ? SingleValue(p.parser, p.trace, error) : QString();
    const QString traceMaxMb = error.isEmpty() ? SingleValue(p.parser, p.traceMaxMb, error) : QString();
    const QString busDelay = error.isEmpty() ? SingleValue(p.parser, p.busDelay, error) : QString();
    const QString rigctl = error.isEmpty() ? SingleValue(p.parser, p.rigctl, error) : QString();
    const QString settingsFile = error.isEmpty() ? SingleValue(p.parser, p.settings, error) : QString();
    if (!error.isEmpty()) {
        return Error(program, error);
    }
    if (p.parser.isSet(p.simulate) && p.parser.isSet(p.port)) {
        return Error(program, QStringLiteral("--simulate and --port cannot be given together (--simulate is --port sim)"));
    }
    if (p.parser.isSet(p.simulate)) {
        result.options.port = QStringLiteral("sim");
    } else if (p.parser.isSet(p.port)) {
        result.options.port = port;
    }
    const auto request = PortRegistry::Instance().Parse(result.options.port.toStdString());
    if (const auto* message = std::get_if<std::string>(&request)) {
        return Error(program, QStringLiteral("--port: ") + QString::fromStdString(*message));
    }
    if (p.parser.isSet(p.trace)) {
        if (trace.isEmpty()) {
            return Error(program, QStringLiteral("--trace needs a file name"));
        }
        result.options.trace = trace;
    }
    if (p.parser.isSet(p.traceMaxMb)) {
        bool ok = false;
        const uint value = traceMaxMb.toUInt(&ok);
        if (!ok || value < 1 || value > MaxTraceMb) {
            return Error(program, QStringLiteral("--trace-max-mb takes a whole number of MiB from 1 to %1, not '%2'")
                             .arg(MaxTraceMb)
                             .arg(traceMaxMb));
        }
        result.options.traceMaxMb = value;
    }
    if (p.parser.isSet(p.busDelay)) {
        bool ok = false;
        const uint value = busDelay.toUInt(&ok);
        if (!ok || value < 1 || value > MaxBusDelayUs) {
            return Error(program, QStringLiteral("--bus-delay-us takes a whole number of microseconds from 1 to %1, not '%2'")
                             .arg(MaxBusDelayUs)
                             .arg(busDelay));
        }
        result.options.busDelayUs = value;
    }
    if (p.parser.isSet(p.rigctl)) {
        if (!ParseListenAddress(rigctl, result.options.rigctlAddress, result.options.rigctlPort, error)) {
            return Error(program, error);
        }
        result.options.rigctl = true;
    }
    if (p.parser.isSet(p.settings)) {
        if (settingsFile.isEmpty()) {
            return Error(program, QStringLiteral("--settings needs a file name"));
        }
        result.options.settings = settingsFile;
    }
    result.options.headless = p.parser.isSet(p.headless);
    return result;
}
