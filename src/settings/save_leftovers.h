#pragma once

// What a save of the settings file leaves beside it when the program is killed in the middle of one:
// QSaveFile writes FILE.XXXXXX (six random ASCII letters) and renames it over FILE; FILE.unsaved is
// saved the same way. Qt-free.

#include <string_view>

namespace settings {

// Whether `entry`, a name in the settings file's folder, is such a temporary of the file named `file`.
bool IsSaveLeftover(std::string_view file, std::string_view entry);

}  // namespace settings
