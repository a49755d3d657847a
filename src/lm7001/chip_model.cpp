#include "lm7001/chip_model.h"

#include "lm7001/frame.h"

namespace lm7001 {

void ChipModel::PinsChanged(const PinChange& change) {
    timing_.Check(change, log_);

    const PinLevels before = pins_;
    pins_ = change.levels;
    if ((change.changed & PinChange::Di) != 0 && before.ce && before.cl) {
        log_.Report("DATA changed while CL was high in a frame");
    }
    if ((change.changed & PinChange::Ce) != 0) {
        if (pins_.ce) {
            inFrame_ = true;
            shift_ = 0;
            bits_ = 0;
        } else if (inFrame_) {
            inFrame_ = false;
            if (bits_ == FrameBits) {
                word_ = shift_;
                ++framesReceived_;
            } else {
                log_.Report("frame of " + std::to_string(bits_) + " bits discarded (24 needed)");
            }
        }
    }
    if ((change.changed & PinChange::Cl) != 0 && pins_.cl && inFrame_) {
        if (bits_ < FrameBits && pins_.di) {
            shift_ |= 1u << bits_;  // least significant bit first
        }
        ++bits_;
    }
}

}  // namespace lm7001
