#include <gtest/gtest.h>

#include <QCoreApplication>

#include "ports/registry.h"
#include "service/chips.h"

// Tests of what runs without a window: an event loop, and the simulated chips in the --port registry.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    AddSimulatedChips(PortRegistry::Instance());
    return RUN_ALL_TESTS();
}
