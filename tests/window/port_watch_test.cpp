// A port that fails while the window runs: one warning, the program goes on as on a port that is not
// connected, and the port is used again once it is back.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <memory>

#include "service/port_watch.h"
#include "window/window_run.h"
#include "ports/connection.h"
#include "lc72131/simulated_chip.h"
#include "support/failing_port.h"
#include "support/window_test.h"

namespace {

constexpr int AccessesBeforeFailing = 1500;  // start-up, and a few ticks of continuous sending

class PortFaultTest : public WindowTest {
protected:
    void SetUp() override {
        connection = std::make_unique<PortConnection>(
            "/dev/parport0", std::make_unique<FailingPort>(chip, AccessesBeforeFailing),
            [this]() -> std::unique_ptr<PortIo> {
                ++reopenAttempts;
                return deviceBack ? std::make_unique<FailingPort>(chipAfter, 1 << 30) : nullptr;
            });
        BuildWindow(*connection);
        form->SetBusDelayCountForTesting(0);
        new PortWatch(
            *connection, form, QStringLiteral("/dev/parport0"), [](const PortFault& fault) { return "lost: " + fault.what; },
            [this](const QString& caption) { form->ShowConnection(caption); }, WarnInWindow);
    }

    void TearDown() override {
        WindowTest::TearDown();
        connection.reset();
    }

    // The tick restarts the timer at its end; the test keeps it stopped, so that only its own ticks run.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            form->Timer1Timer();
            form->Timer1->stop();
            QApplication::processEvents();
        }
    }

    QString Title() const { return form->windowTitle(); }

    // The chip's timing checks need the real delays; here only what arrives counts.
    SimulatedChip chip{SimulatedChip::SteadyNow, [] { return std::chrono::nanoseconds(0); }};
    SimulatedChip chipAfter{SimulatedChip::SteadyNow, [] { return std::chrono::nanoseconds(0); }};
    std::unique_ptr<PortConnection> connection;
    bool deviceBack = false;
    int reopenAttempts = 0;
};

TEST_F(PortFaultTest, OneWarningThenTheCycleGoesOnWithoutThePort) {
    EXPECT_TRUE(Title().endsWith(QStringLiteral(" — /dev/parport0")));
    f().ActivateIFC_CheckBox->click();  // the IF counter, continuous sending and monitoring
    Ticks(10);

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, 1);
    EXPECT_EQ(messages[0].second, QStringLiteral("lost: test access"));
    EXPECT_TRUE(Title().endsWith(QStringLiteral(" — /dev/parport0: нет связи")));
    EXPECT_EQ(connection->GetState(), PortConnection::State::Lost);
    EXPECT_GT(chip.FramesReceived(), 0);

    // The ticks go on, reading a port that is not connected: all ones, and no further box.
    Ticks(10);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(f().Status_Label->isHidden());
    EXPECT_EQ(f().IFC_Result_Label2->text(), "1048575");
}

TEST_F(PortFaultTest, TicksGoOnWhileTheWarningIsOpen) {
    f().AutoSend_CheckBox->click();
    int ticksWhileOpen = 0;
    SetMessagePresenter([&](int32_t, const QString&) {
        messages.emplace_back(1, QString());
        for (int i = 0; i < 5; ++i) {  // as the box's own event loop delivers them
            form->Timer1Timer();
            ++ticksWhileOpen;
        }
        QApplication::processEvents();
    });
    Ticks(10);
    EXPECT_EQ(ticksWhileOpen, 5);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(PortFaultTest, ThePortIsUsedAgainOnceItIsBack) {
    QElapsedTimer sinceBeforeTheLoss;
    sinceBeforeTheLoss.start();
    f().AutoSend_CheckBox->click();
    Ticks(10);
    ASSERT_EQ(connection->GetState(), PortConnection::State::Lost);
    // While the device is away it is tried again once a second: never more often than the time gone
    // by allows (a busy machine only makes the tries later; a timer may fire up to 5 % early).
    ASSERT_TRUE(QTest::qWaitFor([&] { return reopenAttempts >= 1; }, 60000));
    const qint64 intervalMs = std::chrono::milliseconds(PortConnection::RetryInterval).count();
    EXPECT_LE(reopenAttempts, sinceBeforeTheLoss.elapsed() * 20 / (19 * intervalMs));

    deviceBack = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return connection->GetState() == PortConnection::State::Connected; }, 60000));
    QApplication::processEvents();
    EXPECT_TRUE(Title().endsWith(QStringLiteral(" — /dev/parport0")));
    Ticks(1);
    EXPECT_EQ(chipAfter.FramesReceived(), 2);
    EXPECT_TRUE(f().PLL_CheckBox->isChecked());
    EXPECT_TRUE(f().Status_Label->isHidden());
    EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
