#include "sim/protocol_log.h"

#include <utility>

void ProtocolLog::Report(std::string error) {
    if (errors_.size() < MaxListedErrors) {
        errors_.push_back(std::move(error));
    } else {
        ++unlisted_;
    }
}

std::vector<std::string> ProtocolLog::Errors() const {
    std::vector<std::string> errors = errors_;
    if (unlisted_ != 0) {
        errors.push_back("and " + std::to_string(unlisted_) + " more");
    }
    return errors;
}
