// Writes the manual page from its template, with the list of rigctl commands taken from the
// server's own command table in place of @RIGCTL_COMMANDS@.
//   lptsynth_man_page TEMPLATE OUTPUT
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "remote/rigctl_commands.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: lptsynth_man_page TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    std::string page = text.str();
    const std::string marker = "@RIGCTL_COMMANDS@\n";
    const auto at = page.find(marker);
    if (!in || at == std::string::npos) {
        std::cerr << "lptsynth_man_page: " << argv[1] << " has no " << marker;
        return 1;
    }
    page.replace(at, marker.size(), remote::CommandManual());
    std::ofstream out(argv[2]);
    out << page;
    return out ? 0 : 1;
}
