// A long run of the 100 ms cycle on the simulated chip, ticks driven back to back: every send must
// arrive whole, every IF count must read right, and the bus timing must never break the chip's rules.
#include <QCheckBox>
#include <QLabel>
#include <algorithm>
#include <chrono>
#include <string>

#include "widgets/status_bar.h"
#include "bus/serial_bus.h"
#include "lc72131/control_frames.h"
#include "operation_chip_window.h"

namespace {

constexpr int SoakTicks = 1000;

// Delay count for about 3 us per delay on this build and machine, four times the chip's 0.75 us
// minimum: the program's own count would make the soak run for minutes under the sanitizers.
uint32_t SoakDelayCount() {
    constexpr uint32_t ProbeCount = 20000;
    constexpr double TargetNs = 3000.0;
    SerialBus probe(InstalledPortIo(), {0, 1, 2, 1}, ProbeCount);
    double fastestNs = 1e30;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        probe.BusDelay();
        fastestNs = std::min(fastestNs,
                             std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
    }
    const double perIteration = fastestNs / ProbeCount;
    return std::clamp(static_cast<uint32_t>(TargetNs / perIteration) + 1, 1u, BusDelayCount);
}

// The loop count the program uses scaled down, and the opt-in delay of one microsecond on the
// steady clock (--bus-delay-us 1), the shortest a user can choose.
enum class SoakTiming { LoopCount, OneMicrosecond };

class SoakTest : public OperationChipWindow, public ::testing::WithParamInterface<SoakTiming> {
protected:
    void SetUp() override {
        OperationChipWindow::SetUp();
        if (GetParam() == SoakTiming::OneMicrosecond) {
            form->SetBusTiming(BusTiming{BusDelayCount, 1});
        } else {
            form->SetBusDelayCountForTesting(SoakDelayCount());
        }
    }
};

TEST_P(SoakTest, ContinuousSendingDeliversEveryTick) {
    f().AutoSend_CheckBox->click();
    const uint32_t in1 = ComposeIn1(form->CurrentControlSettings(), 0);
    const uint32_t in2 = ComposeIn2(form->CurrentControlSettings());
    int failures = 0;
    for (int tick = 0; tick < SoakTicks && failures < 5; ++tick) {
        const int frames = chip.FramesReceived();
        Tick();
        const bool ok = chip.FramesReceived() == frames + 2 && chip.In1() == in1 && chip.In2() == in2 &&
                        f().StatusBar->panelText(0) == "Чтение" && f().StatusBar->panelText(1) == "Запись" &&
                        f().PLL_CheckBox->isChecked();
        if (!ok) {
            ++failures;
            ADD_FAILURE() << "tick " << tick << ": frames " << chip.FramesReceived() - frames << ", IN1 " << chip.In1()
                          << " (want " << in1 << "), IN2 " << chip.In2() << " (want " << in2 << ")";
        }
    }
    EXPECT_EQ(chip.ProtocolErrors(), std::vector<std::string>{});
}

TEST_P(SoakTest, IfCounterReadsRightOnEveryReadingTick) {
    f().ActivateIFC_CheckBox->click();
    int failures = 0;
    uint32_t inputKHz = 0;
    for (int tick = 0; tick < SoakTicks && failures < 5; ++tick) {
        const int frames = chip.FramesReceived();
        const bool starts = tick % 2 == 0;
        if (starts) {
            // A new input for every count, so a reading that is one count late shows.
            inputKHz = 10000 + static_cast<uint32_t>(tick) % 997;
            chip.SetIfInputKHz(inputKHz);
        }
        Tick();
        const QString count = QString::number(inputKHz * 64);  // the default 64 ms gate
        const bool ok = starts ? chip.FramesReceived() == frames + 4 && f().StatusBar->panelText(1) == "Запись"
                               : chip.FramesReceived() == frames && f().StatusBar->panelText(0) == "Чтение" &&
                                     f().IFC_Freq_Label2->text() == QString::number(inputKHz) &&
                                     f().IFC_Result_Label2->text() == count && f().PLL_CheckBox->isChecked();
        if (!ok) {
            ++failures;
            ADD_FAILURE() << "tick " << tick << (starts ? " (start)" : " (read)") << ": frames "
                          << chip.FramesReceived() - frames << ", readout " << f().IFC_Freq_Label2->text().toStdString()
                          << " kHz / " << f().IFC_Result_Label2->text().toStdString() << ", want " << inputKHz;
        }
    }
    EXPECT_EQ(chip.ProtocolErrors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Timings, SoakTest, ::testing::Values(SoakTiming::LoopCount, SoakTiming::OneMicrosecond),
                         [](const auto& param) {
                             return std::string(param.param == SoakTiming::LoopCount ? "LoopCount" : "OneMicrosecond");
                         });

}  // namespace
