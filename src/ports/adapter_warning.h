#pragma once

// The words the adapter backends' warnings share: what the program does without the device and how
// to try it without hardware (start-up), and what it does after the device fails while it runs. The
// backends put the device, the reason and the cure in front.

#include <string>

// "\n\nПрограмма работает без порта: ..." for the end of a start-up warning.
std::string WithoutDeviceNotice();

// "<device> перестал(а) отвечать (<what>):\n<reason>.\n\n..." for a failure while running.
std::string FaultNotice(const std::string& deviceStopped, const std::string& what, int error);

// The system's text for an error number.
std::string SystemErrorText(int error);
