#include "operation/periodic_cycle.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct Options {
    bool ifCounter;
    bool autoSend;
    bool monitor;
};

constexpr Options Idle{false, false, false};
constexpr Options Monitoring{false, false, true};
constexpr Options Continuous{false, true, true};
constexpr Options IfCounter{true, true, true};

// What the status bar and the bus see after one tick.
struct ExpectedTick {
    BusWork work;
    SendingModeText panel2;
    std::optional<char> spinner;  // nullopt: X_Label unchanged
};

struct StateRun {
    const char* name;
    Options options;
    std::vector<ExpectedTick> ticks;  // the first four ticks from SpinnerTick 0, CounterPhase 0
};

constexpr auto OnDemand = SendingModeText::OnDemand;
constexpr auto Cont = SendingModeText::Continuous;

const std::vector<StateRun>& FirstFourTicks() {
    static const std::vector<StateRun> runs = {
        {"Idle", Idle,
         {{BusWork::None, OnDemand, std::nullopt},
          {BusWork::None, OnDemand, std::nullopt},
          {BusWork::None, OnDemand, std::nullopt},
          {BusWork::None, OnDemand, std::nullopt}}},
        {"Monitoring", Monitoring,
         {{BusWork::Read, OnDemand, std::nullopt},
          {BusWork::Read, OnDemand, '|'},
          {BusWork::Read, OnDemand, std::nullopt},
          {BusWork::Read, OnDemand, '/'}}},
        {"ContinuousSending", Continuous,
         {{BusWork::SendThenRead, Cont, std::nullopt},
          {BusWork::SendThenRead, Cont, '|'},
          {BusWork::SendThenRead, Cont, std::nullopt},
          {BusWork::SendThenRead, Cont, '/'}}},
        {"IfCounter", IfCounter,
         {{BusWork::StartCount, Cont, std::nullopt},
          {BusWork::Read, Cont, '|'},
          {BusWork::StartCount, Cont, std::nullopt},
          {BusWork::Read, Cont, '/'}}},
    };
    return runs;
}

CycleInputs OnPage(Options o, int32_t spinnerTick, int32_t counterPhase) {
    return {true, o.ifCounter, o.autoSend, o.monitor, spinnerTick, counterPhase};
}

TEST(PlanTickTest, FirstFourTicksOfEachState) {
    for (const StateRun& run : FirstFourTicks()) {
        SCOPED_TRACE(run.name);
        int32_t spinnerTick = 0;
        int32_t counterPhase = 0;
        for (size_t i = 0; i < run.ticks.size(); ++i) {
            SCOPED_TRACE("tick " + std::to_string(i + 1));
            const ExpectedTick& want = run.ticks[i];
            const CycleStep step = PlanTick(OnPage(run.options, spinnerTick, counterPhase));
            EXPECT_EQ(step.work, want.work);
            EXPECT_EQ(step.sendingMode, want.panel2);
            EXPECT_EQ(step.spinnerChar, want.spinner);
            spinnerTick = step.nextSpinnerTick;
            counterPhase = step.nextCounterPhase;
        }
        // Ticks without monitoring do not count; only the IF counter moves the phase (twice back to 0).
        EXPECT_EQ(spinnerTick, run.options.monitor ? 4 : 0);
        EXPECT_EQ(counterPhase, 0);
    }
}

TEST(PlanTickTest, CounterPhaseAlternatesOnlyWithTheIfCounter) {
    struct Row {
        Options options;
        int32_t phase;
        BusWork work;
        int32_t nextPhase;
    };
    const Row rows[] = {
        {IfCounter, 0, BusWork::StartCount, 1}, {IfCounter, 1, BusWork::Read, 0},
        {Continuous, 1, BusWork::SendThenRead, 1}, {Monitoring, 1, BusWork::Read, 1},
        {Idle, 1, BusWork::None, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "phase " << r.phase << " ifc " << r.options.ifCounter << " auto "
                                        << r.options.autoSend << " mon " << r.options.monitor);
        const CycleStep step = PlanTick(OnPage(r.options, 0, r.phase));
        EXPECT_EQ(step.work, r.work);
        EXPECT_EQ(step.nextCounterPhase, r.nextPhase);
    }
}

TEST(PlanTickTest, SpinnerTurnsOnEverySecondMonitoredTick) {
    struct Row {
        int32_t tickAtStart;
        std::optional<char> caption;
        int32_t tickAfter;
    };
    const Row spinner[] = {
        {0, std::nullopt, 1}, {1, '|', 2}, {2, std::nullopt, 3}, {3, '/', 4},
        {4, std::nullopt, 5}, {5, '-', 6}, {6, std::nullopt, 7}, {7, '\\', 0},
    };
    for (const Options options : {Monitoring, Continuous, IfCounter}) {
        for (const Row& r : spinner) {
            SCOPED_TRACE(testing::Message() << "SpinnerTick " << r.tickAtStart << " autoSend " << options.autoSend);
            const CycleStep step = PlanTick(OnPage(options, r.tickAtStart, 0));
            EXPECT_EQ(step.spinnerChar, r.caption);
            EXPECT_EQ(step.nextSpinnerTick, r.tickAfter);
        }
    }
    // Without monitoring the spinner stands still wherever it was.
    for (int32_t tick = 0; tick < 8; ++tick) {
        const CycleStep step = PlanTick(OnPage(Idle, tick, 0));
        EXPECT_EQ(step.spinnerChar, std::nullopt);
        EXPECT_EQ(step.nextSpinnerTick, tick);
    }
}

TEST(PlanTickTest, AnotherPageDoesNothingAndKeepsBothCounters) {
    for (int mask = 0; mask < 8; ++mask) {
        for (const auto& [spinnerTick, counterPhase] : {std::pair{0, 0}, {3, 1}, {7, 0}, {4, 1}}) {
            const CycleInputs in{false, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0, spinnerTick, counterPhase};
            SCOPED_TRACE(testing::Message() << "options " << mask << " spinner " << spinnerTick << " phase "
                                            << counterPhase);
            const CycleStep step = PlanTick(in);
            EXPECT_EQ(step.sendingMode, SendingModeText::None);
            EXPECT_EQ(step.spinnerChar, std::nullopt);
            EXPECT_EQ(step.work, BusWork::None);
            EXPECT_EQ(step.nextSpinnerTick, spinnerTick);
            EXPECT_EQ(step.nextCounterPhase, counterPhase);
        }
    }
}

size_t CodePoints(std::string_view utf8) {
    size_t n = 0;
    for (const char c : utf8) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

TEST(PlanTickTest, PanelTextsAndSpinnerPictures) {
    EXPECT_EQ(SendingModeString(SendingModeText::Continuous),
              " Производится постоянная передача данных в микросхему");
    EXPECT_EQ(SendingModeString(SendingModeText::OnDemand),
              " Передача данных происходит только при нажатии кнопки \"Передать\"");
    EXPECT_EQ(CodePoints(SendingModeString(SendingModeText::Continuous)), 53u);
    EXPECT_EQ(CodePoints(SendingModeString(SendingModeText::OnDemand)), 64u);
    EXPECT_TRUE(SendingModeString(SendingModeText::None).empty());

    EXPECT_EQ(SpinnerChars[0], 0x7C);
    EXPECT_EQ(SpinnerChars[1], 0x2F);
    EXPECT_EQ(SpinnerChars[2], 0x2D);
    EXPECT_EQ(SpinnerChars[3], 0x5C);
}

}  // namespace
