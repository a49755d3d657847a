// The server on the event loop with the LC72131's model and its simulated chip behind it, as a run
// without a window has them (one send per turn of the event loop): KLog's whole conversation through
// Hamlib's clients 4.5 and 4.6; a hundred clients idle, or busy tuning, each reading back what the
// chip was sent; the cap on clients and what one more gets; idle clients given away only when
// descriptors run out, the quietest first; clients that reset their connection, which log nothing;
// DCD and the chip's fields in \get_rig_info from the IF counter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "lc72131/driver.h"
#include "lc72131/simulated_chip.h"
#include "remote/chip_rig.h"
#include "remote/rigctl_server.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr int Wait = 60000;  // only a server that never answers waits this long: a failure

// The LC72131 as a run without a window hosts it: a remote tuning goes to the model, and the chip gets
// the latest once this turn of the event loop is over. The chip counts its IF on a clock the test moves.
class ChipHost final : public QObject, public remote::ChipRigHost {
public:
    ChipDriver& Front() override { return driver; }
    void Tuned(ChipDriver&, double) override {
        if (!pending) {
            pending = true;
            QTimer::singleShot(0, this, [this] {
                pending = false;
                SerialBus bus = Bus();
                ChipActivity quiet;
                driver.Send(bus, quiet);
                sent.insert(chip.In1() & 0xFFFFu);
            });
        }
    }
    void Refused(ChipDriver&, double, const tuning::EntryOutcome&) override {}

    // One 100 ms tick, the IF counter's gate long over by its end.
    void Tick() {
        SerialBus bus = Bus();
        ChipActivity quiet;
        driver.Tick(bus, quiet);
        countNow += std::chrono::seconds(1);
    }
    // What the chip's last frames tune (FMIN at 12,5 kHz, the IF option off: a 25 kHz grid), in Hz.
    long long ChipHz() const { return static_cast<long long>(chip.In1() & 0xFFFFu) * 25000; }

    std::chrono::nanoseconds countNow{std::chrono::seconds(1)};
    SimulatedChip chip{[this] { return countNow; }};
    lc72131::Driver driver;
    bool pending = false;
    std::set<uint32_t> sent;  // every divider the chip was sent

private:
    SerialBus Bus() { return SerialBus(chip, BusLines{0, 1, 2, 1}, BusTiming{BusDelayCount, 2}); }
};

class RigctlServerTest : public ::testing::Test {
public:
    void SetUp() override {
        server.SetClockForTesting([this] { return now; });
        QString error;
        ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0, error)) << error.toStdString();
    }
    void TearDown() override { EXPECT_EQ(host.chip.ProtocolErrors(), std::vector<std::string>{}); }

    QTcpSocket* Connect() {
        sockets.push_back(std::make_unique<QTcpSocket>());
        QTcpSocket* socket = sockets.back().get();
        socket->connectToHost(QHostAddress::LocalHost, server.Port());
        EXPECT_TRUE(QTest::qWaitFor([&] { return socket->state() == QAbstractSocket::ConnectedState; }, Wait));
        return socket;
    }
    // Clients the server has taken, every one.
    std::vector<QTcpSocket*> ConnectTaken(int count) {
        std::vector<QTcpSocket*> taken;
        const int before = server.ClientCount();
        for (int i = 0; i < count; ++i) {
            taken.push_back(Connect());
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.ClientCount() == before + count; }, Wait));
        return taken;
    }
    static QByteArray ReadLines(QTcpSocket* socket, int lines, QByteArray answer = {}) {
        const bool complete = QTest::qWaitFor([&] {
            answer += socket->readAll();
            return answer.count('\n') >= lines;
        }, Wait);
        return complete ? answer : answer + "(no full answer)";
    }
    static QByteArray Ask(QTcpSocket* socket, const QByteArray& line, int lines = 1) {
        socket->write(line);
        return ReadLines(socket, lines);
    }
    void WaitForTheChip() { EXPECT_TRUE(QTest::qWaitFor([&] { return !host.pending; }, Wait)); }

    ChipHost host;
    remote::ChipRig rig{host};
    RigctlServer server{rig};
    RigctlServer::Clock::time_point now = RigctlServer::Clock::now();
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
};

// ---- KLog through Hamlib ----

// One run of the KLog replay against the server, on Debian's libhamlib or on the one in
// `libraryFolder`: its output, a line per call.
QStringList KlogReplay(quint16 port, const QString& libraryFolder = {}) {
    QProcess replay;
    if (!libraryFolder.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_LIBRARY_PATH"), libraryFolder);
        replay.setProcessEnvironment(environment);
    }
    replay.start(QStringLiteral(LPTSYNTH_KLOG_REPLAY),
                 {QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("100100000"), QStringLiteral("98500000")});
    // The server answers on this thread's event loop, so the wait must keep it turning.
    EXPECT_TRUE(QTest::qWaitFor([&] { return replay.state() == QProcess::NotRunning; }, Wait));
    const QString err = QString::fromUtf8(replay.readAllStandardError());
    EXPECT_EQ(replay.exitCode(), 0) << err.toStdString();
    for (const char* stall : {"timed out", "Timeout", "Protocol error"}) {
        EXPECT_THAT(err.toStdString(), Not(HasSubstr(stall)));
    }
    return QString::fromUtf8(replay.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// Every call succeeds (rig_get_vfo may say it is not available: KLog then stops asking), and each
// poll reads back what KLog tuned last, through RIG_VFO_SUB and through the current VFO alike.
void HeldKlogsWholeConversation(const QStringList& calls, ChipHost& host) {
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.front().toStdString(), "open 0 -");
    QString expectedFreq = QStringLiteral("25000000");  // the page as it starts: divider 1000
    QString expectedMode = QStringLiteral("WFM");
    QStringList tuned;
    for (const QString& line : calls) {
        const QStringList call = line.split(' ');
        ASSERT_EQ(call.size(), 3) << line.toStdString();
        if (call[0].endsWith(QStringLiteral("get_vfo"))) {
            EXPECT_TRUE(call[1] == "0" || call[1] == "-11") << line.toStdString();
        } else {
            EXPECT_EQ(call[1].toStdString(), "0") << line.toStdString();
        }
        if (call[0].startsWith(QStringLiteral("set_freq"))) {
            expectedFreq = call[2];
            tuned << call[2];
        } else if (call[0] == "mode.set_mode") {
            expectedMode = call[2];
        } else if (call[0].endsWith(QStringLiteral("get_freq"))) {
            EXPECT_EQ(call[2].toStdString(), expectedFreq.toStdString()) << line.toStdString();
        } else if (call[0] == "poll.get_mode") {
            EXPECT_EQ(call[2].toStdString(), expectedMode.toStdString()) << line.toStdString();
        }
    }
    EXPECT_EQ(tuned.join(' ').toStdString(), "100100000 98500000");
    EXPECT_EQ(calls.back().toStdString(), "close 0 -");
    EXPECT_TRUE(host.sent.count(4004) == 1) << "the RX frequency reached the chip";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !host.pending; }, Wait));
    EXPECT_EQ(host.ChipHz(), 98500000);
}

TEST_F(RigctlServerTest, KlogTunesThroughSubAndReadsBackOnDebiansHamlib45) {
    HeldKlogsWholeConversation(KlogReplay(server.Port()), host);
}

// Hamlib 4.6.5's library, which current radio programs bundle: in shared/tools/ beside the source
// tree, or beside a folder above it (a work tree of the repository).
QString Hamlib46Folder() {
    for (QDir dir(QStringLiteral(LPTSYNTH_SOURCE_DIR)); dir.cdUp();) {
        const QString folder = dir.filePath(QStringLiteral("shared/tools/hamlib-4.6.5"));
        if (QFileInfo::exists(folder + QStringLiteral("/libhamlib.so.4"))) {
            return QFileInfo(folder).canonicalFilePath();
        }
    }
    return {};
}

TEST_F(RigctlServerTest, KlogTunesThroughSubAndReadsBackOnHamlib46) {
    const QString folder = Hamlib46Folder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "Hamlib 4.6's library is not beside the source tree (shared/tools/hamlib-4.6.5)";
    }
    HeldKlogsWholeConversation(KlogReplay(server.Port(), folder), host);
}

// ---- a hundred clients ----

// Silence alone closes nobody while descriptors are plenty, however long it lasts; a newcomer is
// answered beside a hundred idle clients, and each of them still is.
TEST_F(RigctlServerTest, AHundredIdleClientsStayAndANewcomerIsAnswered) {
    const std::vector<QTcpSocket*> idle = ConnectTaken(100);
    now += RigctlServer::IdleTimeout * 10;
    QTcpSocket* newcomer = Connect();
    EXPECT_EQ(Ask(newcomer, "f\n"), "25000000\n");
    EXPECT_EQ(server.ClientCount(), 101);
    for (QTcpSocket* client : idle) {
        ASSERT_EQ(Ask(client, "\\chk_vfo\n"), "0\n");
    }
}

// A hundred clients tune at once, round after round, each its own frequency, each line answered in
// turn: every client reads back its own tuning on the same line, and once the chip has its frames
// every client reads back exactly what the chip was sent; the chip was sent nothing nobody asked for.
TEST_F(RigctlServerTest, AHundredActiveClientsReadBackWhatTheChipWasSent) {
    const std::vector<QTcpSocket*> clients = ConnectTaken(100);
    std::set<uint32_t> asked;
    for (int round = 0; round < 5; ++round) {
        std::vector<QByteArray> expected;
        for (std::size_t i = 0; i < clients.size(); ++i) {
            const uint32_t divider = static_cast<uint32_t>(2000 + 10 * i + static_cast<std::size_t>(round));
            asked.insert(divider);
            const QByteArray hz = QByteArray::number(static_cast<qlonglong>(divider) * 25000);
            clients[i]->write("F " + hz + " f\n");
            expected.push_back("RPRT 0\n" + hz + "\n");
        }
        for (std::size_t i = 0; i < clients.size(); ++i) {
            ASSERT_EQ(ReadLines(clients[i], 2), expected[i]) << "client " << i << ", round " << round;
        }
        WaitForTheChip();
        const QByteArray chipHz = QByteArray::number(host.ChipHz()) + "\n";
        EXPECT_NE(chipHz, "0\n");
        for (QTcpSocket* client : clients) {
            client->write("f\n");
        }
        for (std::size_t i = 0; i < clients.size(); ++i) {
            ASSERT_EQ(ReadLines(clients[i], 1), chipHz) << "client " << i << ", round " << round;
        }
    }
    EXPECT_TRUE(std::includes(asked.begin(), asked.end(), host.sent.begin(), host.sent.end()));
    EXPECT_FALSE(host.sent.empty());
}

// ---- the cap ----

// One client more than the cap is told "RPRT -9" (rejected) and closed; those within it are served,
// and once one leaves a newcomer takes its place.
TEST_F(RigctlServerTest, OneMoreThanTheCapIsToldItIsRejectedAndClosed) {
    const std::vector<QTcpSocket*> within = ConnectTaken(RigctlServer::MaxClients);
    QTcpSocket extra;
    QByteArray told;
    QObject::connect(&extra, &QTcpSocket::readyRead, [&] { told += extra.readAll(); });
    extra.connectToHost(QHostAddress::LocalHost, server.Port());
    EXPECT_TRUE(QTest::qWaitFor([&] { return told.endsWith('\n') && extra.state() == QAbstractSocket::UnconnectedState; }, Wait));
    EXPECT_EQ(told, "RPRT -9\n");
    EXPECT_EQ(server.ClientCount(), RigctlServer::MaxClients);
    EXPECT_EQ(Ask(within.back(), "f\n"), "25000000\n");

    // Hamlib's client past the cap gives up at once with an error, rather than hanging or tuning.
    const QString rigctl = QStandardPaths::findExecutable(QStringLiteral("rigctl"));
    ASSERT_FALSE(rigctl.isEmpty()) << "rigctl is not installed (scripts/deps.sh installs libhamlib-utils)";
    QProcess client;
    client.start(rigctl, {"-m", "2", "-r", QStringLiteral("127.0.0.1:%1").arg(server.Port()), "F", "98500000"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return client.state() == QProcess::NotRunning; }, Wait));
    EXPECT_NE(client.exitCode(), 0) << client.readAllStandardError().toStdString();
    EXPECT_EQ(Ask(within.front(), "f\n"), "25000000\n") << "nothing tuned";

    within.front()->disconnectFromHost();
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.ClientCount() == RigctlServer::MaxClients - 1; }, Wait));
    QTcpSocket* next = Connect();
    EXPECT_EQ(Ask(next, "f\n"), "25000000\n");
}

// ---- descriptors running short ----

// A process with descriptors for `room` clients and no more: accepting one more fails as accept4 does
// when they run out. (Running this test process itself out of descriptors would stop the sanitizers,
// which need some to check memory.)
void LeaveRoomFor(RigctlServer& server, int room) {
    server.SetAcceptForTesting([&server, room](int listening) {
        if (server.ClientCount() >= room) {
            errno = EMFILE;
            return -1;
        }
        return accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
    });
}

// Out of descriptors, the server cannot take a newcomer: the client silent longest gives its place,
// if it has been silent for the idle timeout; a client silent less long, or busy, stays.
TEST_F(RigctlServerTest, OutOfDescriptorsTheClientSilentLongestGivesItsPlace) {
    const std::vector<QTcpSocket*> clients = ConnectTaken(3);
    now += std::chrono::seconds(10);
    EXPECT_EQ(Ask(clients[1], "f\n"), "25000000\n");  // silent for 10 s less
    now += RigctlServer::IdleTimeout + std::chrono::seconds(10);
    EXPECT_EQ(Ask(clients[2], "f\n"), "25000000\n");  // busy
    LeaveRoomFor(server, 3);

    QTcpSocket* newcomer = Connect();
    EXPECT_EQ(Ask(newcomer, "f\n"), "25000000\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return clients[0]->state() == QAbstractSocket::UnconnectedState; }, Wait));
    EXPECT_EQ(server.ClientCount(), 3);
    EXPECT_EQ(clients[1]->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(clients[2]->state(), QAbstractSocket::ConnectedState);

    // The next newcomer: the quietest now is the client silent 10 s less, silent long enough too.
    QTcpSocket* another = Connect();
    EXPECT_EQ(Ask(another, "f\n"), "25000000\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return clients[1]->state() == QAbstractSocket::UnconnectedState; }, Wait));
    EXPECT_EQ(Ask(clients[2], "f\n"), "25000000\n");
}

// Out of descriptors with nobody silent long enough: the newcomer waits, unanswered, while the others
// are served, and is taken as soon as a client leaves.
TEST_F(RigctlServerTest, OutOfDescriptorsWithNobodyIdleTheNewcomerWaitsForAPlace) {
    const std::vector<QTcpSocket*> clients = ConnectTaken(2);
    now += RigctlServer::IdleTimeout - std::chrono::seconds(1);
    LeaveRoomFor(server, 2);
    QTcpSocket* newcomer = Connect();  // connected in the kernel's queue, not yet taken
    newcomer->write("f\n");
    EXPECT_EQ(Ask(clients[0], "f\n"), "25000000\n") << "the server goes on meanwhile";
    EXPECT_EQ(Ask(clients[1], "f\n"), "25000000\n");
    EXPECT_EQ(server.ClientCount(), 2);
    EXPECT_EQ(newcomer->bytesAvailable(), 0);
    clients[1]->disconnectFromHost();
    EXPECT_EQ(ReadLines(newcomer, 1), "25000000\n");
    EXPECT_EQ(server.ClientCount(), 2);
    EXPECT_EQ(clients[0]->state(), QAbstractSocket::ConnectedState);
}

// ---- connections that fail ----

// Fifty clients each send five thousand lines, more than the server reads ahead, and reset their
// connection as soon as answers come, so that the server finds out by a send that fails: it stops
// serving each one at once and logs nothing for it, and goes on serving.
TEST_F(RigctlServerTest, ClientsThatResetTheirConnectionAreServedNoMoreAndLogNothing) {
    static int messages = 0;
    messages = 0;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {
        ++messages;
    });
    QByteArray lines;
    for (int i = 0; i < 5000; ++i) {
        lines += "\\dump_state\n";
    }
    for (int i = 0; i < 50; ++i) {
        QTcpSocket* client = Connect();
        client->write(lines);
        EXPECT_TRUE(QTest::qWaitFor([&] { return client->bytesAvailable() > 0; }, Wait));
        const linger reset{1, 0};  // close with a reset, not a goodbye
        setsockopt(static_cast<int>(client->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        client->abort();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.ClientCount() == 0; }, Wait));
    QTcpSocket* next = Connect();
    EXPECT_EQ(Ask(next, "f\n"), "25000000\n");
    qInstallMessageHandler(previous);
    EXPECT_EQ(messages, 0);
}

// ---- what the chip hears ----

// DCD is 1 while the running IF counter of a locked PLL reads the nominal IF within half the grid
// (the band scan's first IF window); the lock and the count stand in \get_rig_info.
TEST_F(RigctlServerTest, DcdAndRigInfoFollowTheIfCounter) {
    QTcpSocket* client = Connect();
    EXPECT_EQ(Ask(client, "\\get_dcd\n"), "0\n");
    EXPECT_THAT(Ask(client, "\\get_rig_info\n", 9).toStdString(), HasSubstr("\nLock=0 IFCount=0\nCRC="));

    host.driver.Model().options.SetIfCounter(true);
    const auto count = [&](double ifKHz) {
        host.chip.SetIfInputKHz(ifKHz);
        for (int tick = 0; tick < 2; ++tick) {  // one starts a count, the next reads it
            host.Tick();
        }
    };
    // Gate 64 ms, grid 25 kHz: the window is 12,5 kHz either side of 10700 kHz.
    const struct {
        double ifKHz;
        const char* dcd;
        const char* count;
    } cases[] = {
        {10700, "1", "684800"}, {10712.5, "1", "685600"}, {10687.5, "1", "684000"},
        {10713, "0", "685632"}, {10600, "0", "678400"},   {0, "0", "0"},
    };
    for (const auto& c : cases) {
        count(c.ifKHz);
        EXPECT_EQ(Ask(client, "\\get_dcd\n"), QByteArray(c.dcd) + "\n") << c.ifKHz;
        EXPECT_THAT(Ask(client, "\\get_rig_info\n", 9).toStdString(),
                    HasSubstr(std::string("\nLock=1 IFCount=") + c.count + "\nCRC="))
            << c.ifKHz;
    }
    count(10700);
    host.driver.Model().options.SetIfCounter(false);
    EXPECT_EQ(Ask(client, "\\get_dcd\n"), "0\n") << "a count no longer running hears nothing";
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
