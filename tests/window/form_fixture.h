#pragma once

#include "support/recording_port.h"
#include "support/window_test.h"

// The window on a port that records every access.
class FormFixture : public WindowTest {
protected:
    void SetUp() override { BuildWindow(port); }

    RecordingPort port;
};
