#pragma once

#include "tuning/number_text.h"

// Sets the decimal separator for one test and puts the previous one back.
class SeparatorScope {
public:
    explicit SeparatorScope(char separator) : previous_(DecimalSeparator()) {
        SetDecimalSeparator(separator);
    }
    ~SeparatorScope() {
        SetDecimalSeparator(previous_);
    }
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;

private:
    char previous_;
};
