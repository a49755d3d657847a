#pragma once

// The backend a port text names, as --port parses it: its scheme, or "error: " and the refusal.

#include <string>
#include <variant>

#include "ports/registry.h"

inline std::string SchemeOf(const std::string& portText, std::string* args = nullptr) {
    const auto parsed = PortRegistry::Instance().Parse(portText);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        return "error: " + *error;
    }
    const auto& request = std::get<PortRegistry::Request>(parsed);
    if (args != nullptr) {
        *args = request.args;
    }
    return request.backend->scheme;
}
