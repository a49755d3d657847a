#pragma once

// The main window, where tests and tools have always included it.
#include "window/main_form.h"
