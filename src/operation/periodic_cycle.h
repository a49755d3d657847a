#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "i18n/translate.h"

// What one 100 ms tick does, decided from the page in front, the three operating options and the
// two counters that the ticks carry from one to the next.

enum class BusWork {
    None,
    Read,          // read the status frame
    SendThenRead,  // send both control frames, then read
    StartCount,    // send with the counter-start bit 0, then with 1: starts an IF count
};

enum class SendingModeText {
    None,        // another page is in front: the third panel stays empty
    Continuous,  // continuous sending is on
    OnDemand,    // frames go out only on the button
};

inline constexpr std::string_view ContinuousSendingText =
    LPT_TR_NOOP("cycle", " Производится постоянная передача данных в микросхему");
inline constexpr std::string_view OnDemandSendingText =
    LPT_TR_NOOP("cycle", " Передача данных происходит только при нажатии кнопки \"Передать\"");

// The activity spinner's four pictures, one every second monitored tick.
inline constexpr char SpinnerChars[4] = {'|', '/', '-', '\\'};

struct CycleInputs {
    bool lc72131PageActive;
    bool ifCounterOn;
    bool autoSendOn;
    bool monitorOn;
    int32_t spinnerTick;   // 0..7
    int32_t counterPhase;  // 0: the next counter tick starts a count; 1: it reads the result
};

struct CycleStep {
    SendingModeText sendingMode;
    std::optional<char> spinnerChar;  // the spinner's new picture, if it turns on this tick
    BusWork work;
    int32_t nextSpinnerTick;
    int32_t nextCounterPhase;
};

CycleStep PlanTick(const CycleInputs& inputs);

// A tick with the LM7001 page in front: the chip only listens, so there is nothing to read; the
// frame goes out on every tick while continuous sending is on.
struct Lm7001TickPlan {
    SendingModeText sendingMode;
    bool send;
};
Lm7001TickPlan PlanLm7001Tick(bool autoSendOn);
std::string_view SendingModeString(SendingModeText text);
