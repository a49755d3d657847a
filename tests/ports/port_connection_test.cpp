#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "ports/connection.h"
#include "bus/serial_bus.h"
#include "support/failing_port.h"
#include "support/recording_port.h"

namespace {

using namespace std::chrono_literals;
using Event = PortConnection::Event;
using State = PortConnection::State;

struct Fixture {
    RecordingPort device;  // what stands behind the adapter, before and after it goes away
    RecordingPort comeback;
    int reopenCalls = 0;
    bool deviceBack = false;
    std::vector<Event> events;

    std::unique_ptr<PortConnection> Connect(int accessesBeforeFailing) {
        auto connection = std::make_unique<PortConnection>(
            "/dev/parport0", std::make_unique<FailingPort>(device, accessesBeforeFailing),
            [this]() -> std::unique_ptr<PortIo> {
                ++reopenCalls;
                return deviceBack ? std::make_unique<FailingPort>(comeback, 1000000) : nullptr;
            });
        connection->SetListener([this](Event e) { events.push_back(e); });
        return connection;
    }
};

TEST(PortConnection, FailureIsToldOnceAndThePortReadsAsNotConnected) {
    Fixture fx;
    auto connection = fx.Connect(4);
    fx.device.status = 0x00;
    EXPECT_EQ(connection->Read(LptStatusPort), 0x00);
    connection->Write(LptDataPort, 0x12);
    EXPECT_EQ(connection->GetState(), State::Connected);
    EXPECT_TRUE(fx.events.empty());

    for (int i = 0; i < 10; ++i) {  // the fault comes with the fifth access, the second read here
        EXPECT_EQ(connection->Read(LptDataPort) & 0xFF, i == 0 ? 0x12 : 0xFF) << i;
        connection->Write(LptDataPort, 0x00);
    }
    EXPECT_EQ(connection->GetState(), State::Lost);
    EXPECT_EQ(fx.events, std::vector<Event>{Event::Lost});
    EXPECT_EQ(connection->LastFault().error, ENODEV);
    EXPECT_EQ(fx.device.accesses.size(), 4u);  // nothing reached the device after the fault
}

TEST(PortConnection, AWholeTransferOnALostPortRunsItsDelaysAndReadsOnes) {
    Fixture fx;
    auto connection = fx.Connect(0);
    ScopedPortIo installed(*connection);
    int delays = 0;
    struct CountingBus : SerialBus {
        explicit CountingBus(int& n) : SerialBus(InstalledPortIo(), {0, 1, 2, 1}, 0), n_(n) {}
        void BusDelay() override { ++n_; }
        int& n_;
    } bus(delays);
    BusScript script;
    script.ReadBit();
    script.ReadBit();
    std::vector<int32_t> samples;
    bus.Run(script, [&](int32_t level) { samples.push_back(level); });
    bus.Run(script, [&](int32_t level) { samples.push_back(level); });
    EXPECT_EQ(samples, (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(delays, 8);
    EXPECT_EQ(fx.events, std::vector<Event>{Event::Lost});
}

TEST(PortConnection, ReopensAtMostOnceASecondAndComesBack) {
    Fixture fx;
    auto connection = fx.Connect(0);
    connection->Read(LptStatusPort);
    ASSERT_EQ(connection->GetState(), State::Lost);

    const auto t0 = std::chrono::steady_clock::time_point(100s);
    EXPECT_FALSE(connection->TryReconnect(t0));
    EXPECT_FALSE(connection->TryReconnect(t0 + 999ms));  // too soon: not even tried
    EXPECT_EQ(fx.reopenCalls, 1);
    EXPECT_FALSE(connection->TryReconnect(t0 + 1s));
    EXPECT_EQ(fx.reopenCalls, 2);

    fx.deviceBack = true;
    EXPECT_TRUE(connection->TryReconnect(t0 + 2s));
    EXPECT_EQ(connection->GetState(), State::Connected);
    EXPECT_EQ(fx.events, (std::vector<Event>{Event::Lost, Event::Back}));
    connection->Write(LptDataPort, 0x5A);
    EXPECT_EQ(fx.comeback.data, 0x5A);
    EXPECT_FALSE(connection->TryReconnect(t0 + 10s));  // nothing to do while connected
    EXPECT_EQ(fx.reopenCalls, 3);
}

TEST(PortConnection, APortThatWasNeverOpenedIsNotRetried) {
    int reopenCalls = 0;
    PortConnection connection("/dev/parport0", nullptr, [&]() -> std::unique_ptr<PortIo> {
        ++reopenCalls;
        return nullptr;
    });
    EXPECT_EQ(connection.GetState(), State::NotConnected);
    EXPECT_EQ(connection.Read(LptStatusPort), 0xFF);
    EXPECT_FALSE(connection.TryReconnect());
    EXPECT_EQ(reopenCalls, 0);
}

}  // namespace
