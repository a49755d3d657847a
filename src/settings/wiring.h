#pragma once

// The settings page's wiring in the settings file: which port line carries CE, CL, DI and DO.
//   [wiring] ce=D0  cl=D1  di=D2  do=ACK

#include <optional>

#include "bus/bus_script.h"
#include "settings/key_values.h"

namespace settings {

KeyValues WriteWiring(const BusLines& lines);
// The wiring the keys give, over `start`; CE, CL and DI on three different lines, as the settings page demands.
std::optional<SettingError> ReadWiring(const KeyValues& values, BusLines& lines);

}  // namespace settings
