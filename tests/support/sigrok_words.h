#pragma once

// The words sigrok-cli's SPI decoder finds in a bus trace, read the way README tells a user to: CE as
// chip select (active high), CL idling high with DI taken on its rising edge, least significant bit
// first, 24-bit words. A missing sigrok-cli fails the test (scripts/deps.sh test installs it).

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

inline std::vector<std::string> SigrokWords(const std::string& vcdPath) {
    if (std::system("command -v sigrok-cli >/dev/null 2>&1") != 0) {
        ADD_FAILURE() << "sigrok-cli is not installed (scripts/deps.sh installs it with the test set)";
        return {};
    }
    const std::string command =
        "sigrok-cli -I vcd -i '" + vcdPath +
        "' -P spi:clk=CL:mosi=DI:cs=CE:cs_polarity=active-high:cpol=1:cpha=1:bitorder=lsb-first:wordsize=24"
        " -A spi=mosi-data 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot start sigrok-cli";
        return {};
    }
    std::vector<std::string> words;
    std::string output;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        output += line;
        std::string text(line);
        std::string word = text.substr(text.rfind(':') == std::string::npos ? 0 : text.rfind(':') + 1);
        std::string trimmed;
        for (const char c : word) {
            if (std::isspace(static_cast<unsigned char>(c)) == 0) {
                trimmed += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
        }
        if (!trimmed.empty()) {
            words.push_back(trimmed);
        }
    }
    EXPECT_EQ(pclose(pipe), 0) << output;
    return words;
}
