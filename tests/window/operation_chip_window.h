#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "window/main_form.h"
#include "widgets/message_box.h"
#include "bus/lpt_port.h"
#include "lc72131/simulated_chip.h"
#include "support/window_test.h"
#include "ui_main_form.h"

// Passes every access on to the simulated chip and counts the reads of the status register, so a
// test can tell whether a tick read the status frame.
class ProbedPort final : public PortIo {
public:
    explicit ProbedPort(PortIo& inner) : inner_(inner) {}

    uint16_t Read(uint16_t address) override {
        if (address == LptStatusPort) {
            ++statusReads;
        }
        if (onAccess) {
            onAccess();
        }
        return inner_.Read(address);
    }
    void Write(uint16_t address, uint8_t value) override {
        if (onAccess) {
            onAccess();
        }
        inner_.Write(address, value);
    }

    int statusReads = 0;
    std::function<void()> onAccess;

private:
    PortIo& inner_;
};

// The window wired to the simulated chip. The IF counter runs on a clock the test moves by hand;
// the intervals between line changes are measured on the real clock, as the chip demands.
class OperationChipWindow : public WindowTest {
protected:
    static constexpr uint32_t In1CounterStartBit = 1u << 18;  // CTE, position 19 of IN1

    void SetUp() override { BuildWindow(port); }

    void TearDown() override {
        WindowTest::TearDown();
        EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
    }

    // One tick, then the count clock moves on by a timer interval: more than the wait and the
    // longest gate, so a count started on this tick has finished by the next.
    void Tick() {
        form->Timer1Timer();
        countNow += std::chrono::milliseconds(100);
    }

    std::chrono::nanoseconds countNow{std::chrono::seconds(1)};
    SimulatedChip chip{[this] { return countNow; }, SimulatedChip::SteadyNow};
    ProbedPort port{chip};
};
