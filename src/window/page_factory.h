#pragma once

// The one place the window names a chip page: for each chip of the program's list, the page that
// shows its model on the window's form.

#include <QObject>
#include <string_view>

#include "window/chip_page.h"

namespace Ui {
class MainForm;
}

// The page of the chip called `name`, a child of `parent`, driving `driver` on the window's port.
ChipPage* MakePage(std::string_view name, QObject* parent, Ui::MainForm& form, ChipDriver& driver, PortLink link);
