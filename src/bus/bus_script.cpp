#include "bus/bus_script.h"

#include <algorithm>

int32_t BusLines::DataBit(int role) const {
    switch (role) {
        case BusStep::Ce: return ce;
        case BusStep::Cl: return cl;
        default: return di;
    }
}

void BusScript::WriteBit(uint8_t bit) {
    Set(BusStep::Cl, 0);
    Delay();
    Set(BusStep::Di, bit);
    Delay();
    Set(BusStep::Cl, 1);
    Delay();
}

void BusScript::ReadBit() {
    Set(BusStep::Cl, 0);
    Delay();
    Sample();
    Set(BusStep::Cl, 1);
    Delay();
}

void BusScript::WriteBitsLsbFirst(uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        WriteBit(static_cast<uint8_t>((value >> i) & 1u));
    }
}

int BusScript::Count(BusStep::Kind kind) const {
    return static_cast<int>(std::count_if(steps_.begin(), steps_.end(), [kind](const BusStep& s) { return s.kind == kind; }));
}
