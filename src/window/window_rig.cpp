#include "window/window_rig.h"

#include <QApplication>
#include <QTimer>
#include <cmath>
#include <exception>

#include "window/main_form.h"
#include "window/tuning_entry.h"
#include "tuning/number_text.h"
#include "ui_main_form.h"
#include "widgets/status_bar.h"

namespace {

// Megahertz as the window writes them, to the hertz.
QString MHz(long double hz) {
    return entry::Q(FormatGeneral(static_cast<double>(std::nearbyint(hz) / 1e6L)));
}

}  // namespace

WindowRig::WindowRig(TMainForm& window) : RigHost(window.Chips(), window.PortLink()), window_(window) {}

ChipPage* WindowRig::PageOf(ChipDriver& chip) {
    for (ChipPage* page : window_.Pages()) {
        if (&page->Driver() == &chip) {
            return page;
        }
    }
    return nullptr;
}

ChipActivity& WindowRig::ActivityOf(ChipDriver& chip) {
    ChipPage* page = PageOf(chip);
    return page != nullptr ? page->Activity() : RigHost::ActivityOf(chip);
}

void WindowRig::Tuned(ChipDriver& chip, double askedHz) {
    ChipPage* page = PageOf(chip);
    if (page == nullptr) {
        return;
    }
    const std::optional<long double> tunedKHz = chip.Tuning().FieldKHz();
    const long double tunedHz = tunedKHz ? *tunedKHz * 1000.0L : askedHz;
    const QString text = std::llround(tunedHz) != std::llround(askedHz)
                             ? tr(" rigctl: %1 МГц → настроено %2 МГц").arg(MHz(askedHz), MHz(tunedHz))
                             : tr(" rigctl: %1 МГц").arg(MHz(askedHz));
    window_.ui().StatusBar->ShowNotice(text);
    RigHost::Tuned(chip, askedHz);
    if (toShow_ == nullptr) {
        QTimer::singleShot(0, this, &WindowRig::ShowPending);
    }
    toShow_ = page;
}

// A box that is open keeps what it is about in the fields (a refused entry, say) until it closes.
void WindowRig::ShowPending() {
    if (QApplication::activeModalWidget() != nullptr) {
        QTimer::singleShot(100, this, &WindowRig::ShowPending);
        return;
    }
    ChipPage* page = std::exchange(toShow_, nullptr);
    if (page == nullptr) {
        return;
    }
    try {
        page->ShowTuning();
    } catch (const std::exception&) {
        // A field the recompute cannot read (the IF or the crystal) keeps the display as it was, as it
        // does for every recompute; the chip is tuned all the same.
    }
}

void WindowRig::RefusedWhileBusy(double askedHz) {
    window_.ui().StatusBar->ShowNotice(tr(" rigctl: %1 МГц — идёт обзор диапазона").arg(MHz(askedHz)));
}

void WindowRig::Refused(ChipDriver& chip, double askedHz, const tuning::EntryOutcome& outcome) {
    QString why = tr("ПЧ не задана числом");
    const std::optional<tuning::RangeKHz> range = chip.Tuning().RemoteRange(chip.VcoRange());
    if (outcome.refusal == tuning::Refusal::OutOfBand && range) {
        why = tr("вне диапазона %1–%2 МГц").arg(MHz(range->low * 1000.0L), MHz(range->high * 1000.0L));
    }
    window_.ui().StatusBar->ShowNotice(tr(" rigctl: %1 МГц — %2").arg(MHz(askedHz), why));
}
