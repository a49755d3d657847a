#pragma once

// The faults a simulated chip's protocol checker found, oldest first, kept to a readable length.

#include <cstddef>
#include <string>
#include <vector>

class ProtocolLog {
public:
    static constexpr std::size_t MaxListedErrors = 64;

    void Report(std::string error);
    // One line per fault; beyond MaxListedErrors a last line counts the rest.
    std::vector<std::string> Errors() const;

private:
    std::vector<std::string> errors_;
    std::size_t unlisted_ = 0;
};
