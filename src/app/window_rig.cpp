#include "app/window_rig.h"

#include <QApplication>
#include <QTimer>
#include <exception>

#include "app/main_form.h"
#include "app/tuning_entry.h"
#include "tuning/number_text.h"
#include "ui_main_form.h"
#include "widgets/status_bar.h"

ChipPage& WindowRig::FrontPage() {
    ChipPage* page = window_.PageInFront();
    return page != nullptr ? *page : *window_.Pages().front();
}

ChipDriver& WindowRig::Front() { return FrontPage().Driver(); }

std::string WindowRig::Unavailable() {
    if (QApplication::activeModalWidget() != nullptr) {
        return "the window waits for the user to close a message";
    }
    return {};
}

// The chip is told first and the client answered; the page shows the new tuning once the event
// loop turns, once for any number of frequencies set meanwhile.
void WindowRig::Tuned(ChipDriver& chip) {
    ChipPage& page = FrontPage();
    // Continuous sending takes the new tuning with its next tick; otherwise it goes out at once.
    if (!chip.SendsOnTick()) {
        page.Send();
    }
    if (!showPending_) {
        showPending_ = true;
        QTimer::singleShot(0, &window_, [this, &page] {
            showPending_ = false;
            try {
                page.ShowTuning();
            } catch (const std::exception&) {
                // A field the recompute cannot read (the IF or the crystal) keeps the display as it
                // was, as it does for every recompute; the chip is tuned all the same.
            }
        });
    }
}

std::string WindowRig::RefusalText(const tuning::EntryOutcome& outcome) {
    if (outcome.refusal == tuning::Refusal::Overflow) {
        return outcome.arithmeticError;
    }
    return entry::RefusalText(outcome.refusal).replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString();
}

void WindowRig::Refused(double askedMHz, const std::string& reason) {
    window_.ui().StatusBar->ShowNotice(QStringLiteral(" rigctl: ") + entry::Q(FormatGeneral(askedMHz)) +
                                       QStringLiteral(" МГц — ") + QString::fromStdString(reason));
}
