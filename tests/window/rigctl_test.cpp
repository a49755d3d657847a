// Remote tuning: Hamlib's own rigctl clients (Debian's 4.5 and 4.6) hold whole conversations with the
// window on the simulated chip; a frequency goes to the nearest the page can tune; a box in the window
// holds nobody up; and the server holds out against floods, hostile input, too many clients, idle
// ones and a client that stops reading.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTcpSocket>
#include <QTest>
#include <memory>
#include <random>

#include "window/lm7001_page.h"
#include "window/window_rig.h"
#include "lc72131/simulated_chip.h"
#include "remote/rigctl_server.h"
#include "support/separator_scope.h"
#include "support/window_test.h"
#include "widgets/radio_group.h"
#include "widgets/status_bar.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr int Wait = 60000;  // only a server that never answers waits this long: a failure

// Hamlib 4.6.5's client, which current radio programs bundle: beside the source tree.
QString Rigctl46() {
    const QString beside = QStringLiteral(LPTSYNTH_SOURCE_DIR "/../shared/tools/rigctl-4.6");
    return QFileInfo(beside).isExecutable() ? QFileInfo(beside).canonicalFilePath() : QString();
}

class RigctlTest : public WindowTest {
public:
    void SetUp() override {
        BuildWindow(chip);
        form->SetBusDelayCountForTesting(BusDelayCount / 10);
        rig = std::make_unique<WindowRig>(*form);
        server = std::make_unique<RigctlServer>(rig->Rig());
        server->SetClockForTesting([this] { return now; });
        QString error;
        ASSERT_TRUE(server->Listen(QHostAddress::LocalHost, 0, error)) << error.toStdString();
    }

    void TearDown() override {
        server.reset();
        rig.reset();
        WindowTest::TearDown();
        EXPECT_TRUE(messages.empty());
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(chip.ProtocolErrors(), std::vector<std::string>{});
    }

    // One run of a Hamlib client, a new process each time (the client caches what it read). Its
    // standard output: one line per value it printed.
    QString Client(const QString& program, const QStringList& commands, QString* log = nullptr) {
        if (program.isEmpty()) {
            ADD_FAILURE() << "the rigctl client is not installed (scripts/deps.sh installs libhamlib-utils with the test set)";
            return {};
        }
        QProcess client;
        client.start(program, QStringList{"-m", "2", "-r", QStringLiteral("127.0.0.1:%1").arg(server->Port())} + commands);
        // The server answers on this thread's event loop, so the wait must keep it turning. A client
        // waiting for a line that never comes gives up with an error of its own, which fails below.
        EXPECT_TRUE(QTest::qWaitFor([&] { return client.state() == QProcess::NotRunning; }, 60000));
        const QString err = QString::fromUtf8(client.readAllStandardError());
        if (log != nullptr) {
            *log = err;
        }
        for (const char* stall : {"timed out", "Timeout", "Protocol error", "rig_open: error"}) {
            EXPECT_THAT(err.toStdString(), Not(HasSubstr(stall))) << program.toStdString();
        }
        EXPECT_EQ(client.exitCode(), 0) << err.toStdString();
        return QString::fromUtf8(client.readAllStandardOutput());
    }

    QString Rigctl(const QStringList& commands) {
        return Client(QStandardPaths::findExecutable(QStringLiteral("rigctl")), commands);
    }

    QTcpSocket* Connect() {
        auto* socket = new QTcpSocket(form);
        socket->connectToHost(QHostAddress::LocalHost, server->Port());
        EXPECT_TRUE(QTest::qWaitFor([&] { return socket->state() == QAbstractSocket::ConnectedState; }, Wait));
        return socket;
    }

    QByteArray Ask(QTcpSocket* socket, const QByteArray& line, int lines = 1) {
        socket->write(line);
        QByteArray answer;
        const bool complete = QTest::qWaitFor([&] {
            answer += socket->readAll();
            return answer.count('\n') >= lines;
        }, Wait);
        return complete ? answer : answer + "(no full answer)";
    }

    SeparatorScope comma{','};
    SimulatedChip chip;
    std::unique_ptr<WindowRig> rig;
    std::unique_ptr<RigctlServer> server;
    RigctlServer::Clock::time_point now = RigctlServer::Clock::now();
};

// The whole conversation a client library has with the server: open (\get_powerstat, \chk_vfo,
// \dump_state and what the library reads after), F, f, m, M (with \get_lock_mode before it on 4.6),
// v (which the advertised capabilities answer on the client side), s, t, and q at the close.
void HoldsAWholeConversation(RigctlTest& test, const QString& program, const uint32_t& divider) {
    const QStringList out =
        test.Client(program, {"M", "WFM", "0", "F", "98500000", "f", "m", "M", "FM", "0", "m", "v", "s", "t"})
            .split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(out.size(), 8) << program.toStdString();
    EXPECT_EQ(out.mid(0, 2), (QStringList{"98500000", "WFM"})) << program.toStdString();
    EXPECT_TRUE(out.contains("FM")) << out.join('|').toStdString();
    EXPECT_EQ(out.mid(out.size() - 3), (QStringList{"0", "VFOA", "0"})) << "s and t";
    EXPECT_EQ(divider, 3940u);  // FMIN, 12,5 kHz: 2 x 3940 x 12,5 kHz
}

TEST_F(RigctlTest, DebiansHamlib45ClientHoldsAWholeConversationWithoutAStall) {
    HoldsAWholeConversation(*this, QStandardPaths::findExecutable(QStringLiteral("rigctl")), form->Divider);
}

TEST_F(RigctlTest, Hamlib46ClientHoldsAWholeConversationWithoutAStall) {
    if (Rigctl46().isEmpty()) {
        GTEST_SKIP() << "Hamlib 4.6's rigctl is not beside the source tree (../shared/tools/rigctl-4.6)";
    }
    HoldsAWholeConversation(*this, Rigctl46(), form->Divider);
}

TEST_F(RigctlTest, HamlibsClientTunesTheVcoAndReadsItBack) {
    Rigctl({"F", "100000000"});
    EXPECT_EQ(form->Divider, 4000u);  // FMIN, 12,5 kHz: 2 x 4000 x 12,5 kHz
    EXPECT_EQ(f().Freq_Edit->text(), "100");
    EXPECT_EQ(chip.In1() & 0xFFFFu, 4000u);  // sent at once: continuous sending is off
    EXPECT_EQ(Rigctl({"f"}).trimmed(), "100000000");
}

// As a radio with a tuning step does: WSJT-X's resolution probe, gpredict's hertz steps, fractions.
TEST_F(RigctlTest, AFrequencyOffTheGridGoesToTheNearestThePageCanTune) {
    const struct {
        const char* asked;
        uint32_t divider;
        const char* shown;
    } cases[] = {
        {"100000055", 4000, "100"},           // 25 kHz grid in FMIN at 12,5 kHz
        {"100000000.4", 4000, "100"},
        {"100012499", 4000, "100"},
        {"100012501", 4001, "100,025"},
        {"1.00025e8", 4001, "100,025"},
        {"10000000", 400, "10"},              // the edges of FMIN's input range
        {"160000000", 6400, "160"},
    };
    for (const auto& c : cases) {
        Rigctl({"F", c.asked});
        EXPECT_EQ(form->Divider, c.divider) << c.asked;
        EXPECT_EQ(f().Freq_Edit->text(), c.shown) << c.asked;
    }
    Rigctl({"F", "100000055"});
    EXPECT_EQ(Rigctl({"f"}).trimmed(), "100000000") << "f tells where the chip is";
    EXPECT_THAT(f().StatusBar->notice().toStdString(), HasSubstr("100,000055 МГц → настроено 100 МГц"));
    EXPECT_TRUE(f().StatusBar->Fits(2, f().StatusBar->notice())) << f().StatusBar->notice().toStdString();
    f().Freq_Edit->setText("100,01");
    form->Freq_EditExit();
    EXPECT_EQ(messages.size(), 1u) << "the window's own entry keeps its refusal";
    messages.clear();
}

TEST_F(RigctlTest, BeyondTheAdvertisedRangeIsRefusedAndChangesNothing) {
    const int frames = chip.FramesReceived();
    QTcpSocket* socket = Connect();
    const auto range = [&] { return Ask(socket, "\\dump_state\n", 30).split('\n').value(3).toStdString(); };
    EXPECT_THAT(range(), HasSubstr("10000000.000000 160000000.000000"));
    EXPECT_EQ(Ask(socket, "F 200000000\n"), "RPRT -1\n");
    EXPECT_EQ(Ask(socket, "F 9999000\n"), "RPRT -1\n");
    EXPECT_EQ(Ask(socket, "F 160000000\n"), "RPRT 0\n");
    EXPECT_EQ(Ask(socket, "F 100000000\n"), "RPRT 0\n");
    EXPECT_EQ(Ask(socket, "F 9999000\n"), "RPRT -1\n");
    EXPECT_EQ(form->Divider, 4000u);
    // Each goes out once this turn of the event loop is over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return (chip.In1() & 0xFFFFu) == 4000u; }, Wait));
    EXPECT_EQ(chip.FramesReceived(), frames + 4) << "the two frequencies taken, and no other";
    const QString notice = f().StatusBar->notice();
    EXPECT_THAT(notice.toStdString(), HasSubstr("9,999 МГц — вне диапазона 10–160 МГц"));
    EXPECT_TRUE(f().StatusBar->Fits(2, notice)) << notice.toStdString();

    f().Mode_RadioGroup->setItemIndex(1);  // AMIN, 2-40 MHz
    EXPECT_THAT(range(), HasSubstr("3400000.000000 40000000.000000")) << "no divider below 272 on 12,5 kHz";
    EXPECT_EQ(Ask(socket, "F 819000000\n"), "RPRT -1\n");
    EXPECT_EQ(form->Divider, 4000u);
    f().UseIF_CheckBox->setChecked(true);  // shifted by the IF, from the first frequency above 0 Hz
    EXPECT_THAT(range(), ::testing::StartsWith("12500.000000 29300000.000000 "));
    EXPECT_EQ(Ask(socket, "F 0\n"), "RPRT -1\n");
}

TEST_F(RigctlTest, WithTheIfOptionOnTheClientTunesTheReceptionFrequency) {
    f().UseIF_CheckBox->setChecked(true);  // IF 10700 kHz
    Rigctl({"F", "89300000"});
    EXPECT_EQ(form->Divider, 4000u);
    EXPECT_EQ(f().RXFreq_Edit->text(), "89,3");
    EXPECT_EQ(Rigctl({"f"}).trimmed(), "89300000");
}

TEST_F(RigctlTest, ContinuousSendingTakesTheNewTuningWithItsNextTick) {
    f().AutoSend_CheckBox->setChecked(true);
    const int frames = chip.FramesReceived();
    Rigctl({"F", "100000000"});
    EXPECT_EQ(chip.FramesReceived(), frames);  // not sent by the entry itself
    form->Timer1Timer();
    EXPECT_EQ(chip.In1() & 0xFFFFu, 4000u);
}

TEST_F(RigctlTest, WithTheLm7001PageInFrontTheClientTunesThatChip) {
    f().PageControl->setCurrentWidget(f().LM7001_TabSheet);
    // Sent with the next tick, so that no LM7001 frame reaches the simulated LC72131 here.
    f().LM_AutoSend_CheckBox->setChecked(true);
    Rigctl({"F", "98100000"});
    EXPECT_EQ(form->Lm7001().Divider, 981u);  // 100 kHz steps
    EXPECT_EQ(form->Divider, 1000u);
    EXPECT_EQ(Rigctl({"f"}).trimmed(), "98100000");
}

// The box belongs to the user at the window; the remote program's frequency takes effect at once
// and shows in the page once the box is closed.
TEST_F(RigctlTest, ABoxOpenInTheWindowHoldsNoRemoteProgramUp) {
    ShowActive();
    QDialog box(form);
    box.setModal(true);
    box.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    QTcpSocket* socket = Connect();
    EXPECT_EQ(Ask(socket, "F 98500000\n"), "RPRT 0\n");
    EXPECT_EQ(Ask(socket, "f\n"), "98500000\n");
    EXPECT_EQ(form->Divider, 3940u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return (chip.In1() & 0xFFFFu) == 3940u; }, Wait)) << "sent while the box is open";
    EXPECT_EQ(f().Freq_Edit->text(), "25") << "the fields stay as the box found them";
    box.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return f().Freq_Edit->text() == "98,5"; }, Wait));
}

// 5,000 frequencies in one write: each is answered, the chip gets far fewer sends than that with the
// last frequency at the end, and another client is answered in the middle of it.
TEST_F(RigctlTest, AFloodFromOneClientHoldsUpNeitherTheOthersNorTheWindow) {
    QTcpSocket* flooder = Connect();
    QTcpSocket* other = Connect();
    QByteArray flood;
    for (int k = 0; k < 5000; ++k) {
        flood += "F " + QByteArray::number((4000 + k % 2000) * 25000) + "\n";
    }
    flood += "F 98500000\n";
    const int framesBefore = chip.FramesReceived();
    flooder->write(flood);
    QByteArray floodAnswers;
    // The other client asks once the flood has begun to be answered, and must hear back before it ends.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        floodAnswers += flooder->readAll();
        return floodAnswers.count('\n') > 0;
    }, Wait));
    other->write("f\n");
    QByteArray otherAnswer;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        floodAnswers += flooder->readAll();
        otherAnswer += other->readAll();
        return otherAnswer.endsWith('\n');
    }, 30000));
    EXPECT_LT(floodAnswers.count('\n'), 5001) << "answered in the middle of the flood";
    EXPECT_TRUE(QTest::qWaitFor([&] {
        floodAnswers += flooder->readAll();
        return floodAnswers.count('\n') == 5001;
    }, 60000));
    EXPECT_EQ(floodAnswers.count("RPRT 0\n"), 5001);
    EXPECT_EQ(form->Divider, 3940u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return (chip.In1() & 0xFFFFu) == 3940u; }, Wait)) << "the chip has the last frequency";
    EXPECT_LT((chip.FramesReceived() - framesBefore) / 2, 2500) << "at most one send per turn of the event loop";
    EXPECT_EQ(f().Freq_Edit->text(), "98,5");
}

TEST_F(RigctlTest, NoMoreClientsThanTheCapAndEveryOneClosedWithTheServer) {
    std::vector<QTcpSocket*> sockets;
    for (int i = 0; i < RigctlServer::MaxClients + 4; ++i) {
        sockets.push_back(Connect());
    }
    // The server has told the ones beyond the cap and closed them.
    const auto connected = [&] {
        return std::count_if(sockets.begin(), sockets.end(),
                             [](QTcpSocket* s) { return s->state() == QAbstractSocket::ConnectedState; });
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return connected() <= RigctlServer::MaxClients; }, Wait));
    int answered = 0;
    for (QTcpSocket* socket : sockets) {
        if (socket->state() == QAbstractSocket::ConnectedState && Ask(socket, "\\chk_vfo\n") == "0\n") {
            ++answered;
        }
    }
    EXPECT_EQ(answered, RigctlServer::MaxClients);
    EXPECT_EQ(server->ClientCount(), RigctlServer::MaxClients);
    server.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return std::all_of(sockets.begin(), sockets.end(),
                           [](QTcpSocket* s) { return s->state() == QAbstractSocket::UnconnectedState; });
    }, Wait));
}

// Silence gives no place away while descriptors are plenty: a full house refuses a newcomer ("RPRT -9")
// even when a client has been silent far longer than the idle timeout, and that client stays.
TEST_F(RigctlTest, AFullHouseRefusesANewcomerHoweverLongAClientHasBeenSilent) {
    std::vector<QTcpSocket*> sockets;
    for (int i = 0; i < RigctlServer::MaxClients; ++i) {
        sockets.push_back(Connect());
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return server->ClientCount() == RigctlServer::MaxClients; }, Wait));
    now += RigctlServer::IdleTimeout * 10;
    QTcpSocket refused;
    QByteArray told;
    QObject::connect(&refused, &QTcpSocket::readyRead, [&] { told += refused.readAll(); });
    refused.connectToHost(QHostAddress::LocalHost, server->Port());
    EXPECT_TRUE(QTest::qWaitFor([&] { return refused.state() == QAbstractSocket::UnconnectedState; }, Wait));
    EXPECT_EQ(told, "RPRT -9\n");
    EXPECT_EQ(Ask(sockets[0], "f\n"), "25000000\n");
}

TEST_F(RigctlTest, OverLongLinesAndRandomBytesAreAnsweredOrDropped) {
    QTcpSocket* socket = Connect();
    EXPECT_EQ(Ask(socket, QByteArray(10000, 'F')), "RPRT -1\n");      // refused once, never ending
    EXPECT_EQ(Ask(socket, QByteArray(5000, '7') + "\nf\n"), "25000000\n");  // its end is dropped
    std::mt19937 random(17);
    QByteArray noise;
    for (int i = 0; i < 20000; ++i) {
        noise += static_cast<char>(random() % 256);
    }
    socket->write(noise + "\nf\n");
    // Noise may say q, and the connection ends; otherwise the last line is answered.
    QByteArray answer;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        answer += socket->readAll();
        return answer.endsWith("25000000\n") || socket->state() == QAbstractSocket::UnconnectedState;
    }, Wait));
    QTcpSocket* next = Connect();
    EXPECT_EQ(Ask(next, "f\n"), "25000000\n");
    EXPECT_EQ(form->Divider, 1000u);
}

TEST_F(RigctlTest, AClientThatStopsReadingIsDroppedAndTheWindowGoesOn) {
    QTcpSocket* socket = Connect();
    socket->setReadBufferSize(1);
    QByteArray flood;
    for (int i = 0; i < 40000; ++i) {
        flood += "\\dump_state\n";
    }
    socket->write(flood);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server->ClientCount() == 0; }, Wait));
    QTcpSocket* other = Connect();
    EXPECT_EQ(Ask(other, "f\n"), "25000000\n");
}

}  // namespace
