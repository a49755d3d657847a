#pragma once

// The three transfers of one scan point (IN1 and IN2 twice, then the status read), back to back with
// no wait and 1 µs bus delays: what the port work of a point alone costs, in milliseconds.

#include <chrono>

#include "bus/serial_bus.h"
#include "lc72131/driver.h"
#include "support/test_data.h"

// The scan benchmarks' bus: 1 µs delays, as --bus-delay-us 1.
inline constexpr BusTiming OneMicrosecond{0, 1};

inline double ScanPointTransfersMs(lc72131::Driver& driver, PortIo& port) {
    SerialBus bus(port, DefaultWiring, OneMicrosecond);
    ChipActivity quiet;
    constexpr int Rounds = 50;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Rounds; ++i) {
        driver.SendControlData(bus, 0, quiet);
        driver.SendControlData(bus, 1, quiet);
        driver.ReadStatusData(bus, quiet);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / Rounds;
}
