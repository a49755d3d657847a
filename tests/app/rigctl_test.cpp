// Remote tuning: Hamlib's own rigctl client tunes the window on the simulated chip, and the server
// holds out against hostile input, too many clients and a client that stops reading.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTcpSocket>
#include <QTest>
#include <memory>
#include <random>

#include "app/lm7001_page.h"
#include "widgets/status_bar.h"
#include "app/window_rig.h"
#include "lc72131/simulated_chip.h"
#include "remote/rigctl_server.h"
#include "support/separator_scope.h"
#include "support/window_test.h"

namespace {

using ::testing::HasSubstr;

class RigctlTest : public WindowTest {
protected:
    void SetUp() override {
        BuildWindow(chip);
        form->SetBusDelayCountForTesting(BusDelayCount / 10);
        rig = std::make_unique<WindowRig>(*form);
        server = std::make_unique<RigctlServer>(rig->Rig());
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

    // One run of Hamlib's client, a new process each time (the client caches what it read).
    QString Rigctl(const QStringList& commands) {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("rigctl"));
        if (program.isEmpty()) {
            ADD_FAILURE() << "rigctl is not installed (scripts/deps.sh installs libhamlib-utils with the test set)";
            return {};
        }
        QProcess client;
        client.setProcessChannelMode(QProcess::MergedChannels);
        client.start(program, QStringList{"-m", "2", "-r", QStringLiteral("127.0.0.1:%1").arg(server->Port())} + commands);
        // The server answers on this thread's event loop, so the wait must keep it turning.
        EXPECT_TRUE(QTest::qWaitFor([&] { return client.state() == QProcess::NotRunning; }, 20000));
        return QString::fromUtf8(client.readAll());
    }

    QTcpSocket* Connect() {
        auto* socket = new QTcpSocket(form);
        socket->connectToHost(QHostAddress::LocalHost, server->Port());
        EXPECT_TRUE(QTest::qWaitFor([&] { return socket->state() == QAbstractSocket::ConnectedState; }, 5000));
        return socket;
    }

    QByteArray Ask(QTcpSocket* socket, const QByteArray& line, int lines = 1) {
        socket->write(line);
        QByteArray answer;
        const bool complete = QTest::qWaitFor([&] {
            answer += socket->readAll();
            return answer.count('\n') >= lines;
        }, 5000);
        return complete ? answer : answer + "(no full answer)";
    }

    SeparatorScope comma{','};
    SimulatedChip chip;
    std::unique_ptr<WindowRig> rig;
    std::unique_ptr<RigctlServer> server;
};

TEST_F(RigctlTest, HamlibsClientTunesTheVcoAndReadsItBack) {
    Rigctl({"F", "100000000"});
    EXPECT_EQ(form->Divider, 4000u);  // FMIN, 12,5 kHz: 2 x 4000 x 12,5 kHz
    EXPECT_EQ(f().Freq_Edit->text(), "100");
    EXPECT_EQ(chip.In1() & 0xFFFFu, 4000u);  // sent at once: continuous sending is off
    EXPECT_EQ(Rigctl({"f"}).trimmed(), "100000000");
}

TEST_F(RigctlTest, AnOffGridFrequencyFailsAndChangesNothing) {
    const int frames = chip.FramesReceived();
    const QString output = Rigctl({"F", "100010000"});
    EXPECT_THAT(output.toStdString(), HasSubstr("Invalid parameter"));
    EXPECT_EQ(form->Divider, 1000u);
    EXPECT_EQ(f().Freq_Edit->text(), "25");
    EXPECT_EQ(chip.FramesReceived(), frames);
    EXPECT_THAT(f().StatusBar->notice().toStdString(), HasSubstr("Частота не соответствует выбранному шагу сетки"));
    EXPECT_EQ(Rigctl({"f"}).trimmed(), "25000000");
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

TEST_F(RigctlTest, NoMoreClientsThanTheCapAndEveryOneClosedWithTheServer) {
    std::vector<QTcpSocket*> sockets;
    for (int i = 0; i < RigctlServer::MaxClients + 4; ++i) {
        sockets.push_back(Connect());
    }
    QTest::qWait(100);
    int answered = 0;
    for (QTcpSocket* socket : sockets) {
        if (socket->state() == QAbstractSocket::ConnectedState && Ask(socket, "v\n") == "VFOA\n") {
            ++answered;
        }
    }
    EXPECT_EQ(answered, RigctlServer::MaxClients);
    EXPECT_EQ(server->ClientCount(), RigctlServer::MaxClients);
    server.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return std::all_of(sockets.begin(), sockets.end(),
                           [](QTcpSocket* s) { return s->state() == QAbstractSocket::UnconnectedState; });
    }, 5000));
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
    QByteArray answer;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        answer += socket->readAll();
        return answer.endsWith("25000000\n");
    }, 5000));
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return server->ClientCount() == 0; }, 20000));
    QTcpSocket* other = Connect();
    EXPECT_EQ(Ask(other, "f\n"), "25000000\n");
}

}  // namespace
