#include <gtest/gtest.h>

#include <QApplication>

#include "service/chips.h"
#include "ports/registry.h"

// Window tests run on Qt's offscreen platform unless another one is asked for, also when started by
// hand outside ctest.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    AddSimulatedChips(PortRegistry::Instance());
    return RUN_ALL_TESTS();
}
