#include "app/window_rig.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <cmath>
#include <exception>

#include "app/entry_texts.h"
#include "app/lm7001_page.h"
#include "app/main_form.h"
#include "widgets/message_box.h"
#include "widgets/radio_group.h"
#include "widgets/status_bar.h"
#include "lc72131/lists.h"
#include "lm7001/lists.h"
#include "tuning/number_text.h"
#include "ui_main_form.h"

namespace {

// What a page's frequency field holds, in kilohertz: N x S, twice that for a halved divider.
struct PageTuning {
    double stepKHz;
    uint32_t divider;
    bool halvedDivider;
    bool useIf;
    QLineEdit* ifField;
    tuning::DividerLimits limits;
    double lowKHz;
    double highKHz;
};

int64_t KHzToHz(double kHz) { return std::llround(kHz * 1000.0); }

PageTuning TuningOf(TMainForm& window, bool lm7001) {
    Ui::MainForm& f = window.ui();
    if (lm7001) {
        const double step =
            lm7001::Of(lm7001::References, lm7001::ItemAt<lm7001::Reference>(lm7001::References, f.LM_Step_ComboBox->currentIndex())).kHz;
        return {step, window.Lm7001().Divider, false, f.LM_UseIF_CheckBox->isChecked(), f.LM_IF_MaskEdit,
                lm7001::DividerLimits, step * lm7001::DividerLimits.divMin, step * lm7001::DividerLimits.divMax};
    }
    const auto& mode = lc72131::Of(lc72131::Modes, lc72131::ItemAt<lc72131::Mode>(lc72131::Modes, f.Mode_RadioGroup->itemIndex()));
    const double step = lc72131::Of(lc72131::Steps, lc72131::ItemAt<lc72131::Step>(lc72131::Steps, f.Step_ComboBox->currentIndex())).kHz;
    return {step, window.Divider, mode.halvedDivider, f.UseIF_CheckBox->isChecked(), f.IF_MaskEdit, mode.limits,
            static_cast<double>(mode.lowKHz), static_cast<double>(mode.highKHz)};
}

}  // namespace

bool WindowRig::Lm7001InFront() const {
    Ui::MainForm& f = window_.ui();
    return f.PageControl->currentWidget() == f.LM7001_TabSheet;
}

std::optional<int64_t> WindowRig::FrequencyHz() {
    const PageTuning t = TuningOf(window_, Lm7001InFront());
    const int64_t vcoHz = KHzToHz(t.stepKHz * t.divider * (t.halvedDivider ? 2 : 1));
    if (!t.useIf) {
        return vcoHz;
    }
    try {
        return vcoHz - int64_t{StrToInt(entry::IfFieldText(t.ifField))} * 1000;
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

remote::Rig::Range WindowRig::CurrentRange() {
    const PageTuning t = TuningOf(window_, Lm7001InFront());
    int64_t intermediateHz = 0;
    if (t.useIf) {
        intermediateHz = int64_t{StrToIntDef(entry::IfFieldText(t.ifField), 0)} * 1000;
    }
    return {KHzToHz(t.lowKHz) - intermediateHz, KHzToHz(t.highKHz) - intermediateHz,
            KHzToHz(t.stepKHz * (t.halvedDivider ? 2 : 1))};
}

std::optional<std::string> WindowRig::SetFrequencyHz(double hz) {
    Ui::MainForm& f = window_.ui();
    if (QApplication::activeModalWidget() != nullptr) {
        return std::string("the window waits for the user to close a message");
    }
    const bool lm7001 = Lm7001InFront();
    const PageTuning t = TuningOf(window_, lm7001);
    // The text the user would type, in megahertz with the user's decimal separator.
    const QString typed = entry::Q(FormatGeneral(hz / 1e6));

    QString refusal;
    {
        MessageCapture capture;
        try {
            if (lm7001) {
                Lm7001Page& page = window_.Lm7001();
                QLineEdit* field = t.useIf ? f.LM_RXFreq_Edit : f.LM_Freq_Edit;
                field->setText(typed);
                t.useIf ? page.LM_RXFreq_EditExit() : page.LM_Freq_EditExit();
            } else {
                QLineEdit* field = t.useIf ? f.RXFreq_Edit : f.Freq_Edit;
                field->setText(typed);
                t.useIf ? window_.RXFreq_EditExit() : window_.Freq_EditExit();
            }
        } catch (const std::exception& error) {
            refusal = QString::fromUtf8(error.what());
        }
        if (refusal.isEmpty() && !capture.messages.isEmpty()) {
            refusal = capture.messages.join(QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        }
    }
    if (!refusal.isEmpty()) {
        f.StatusBar->ShowNotice(QStringLiteral(" rigctl: ") + typed + QStringLiteral(" МГц — ") + refusal);
        return refusal.toStdString();
    }
    // Continuous sending takes the new tuning with its next tick; otherwise it goes out at once.
    if (lm7001) {
        if (!f.LM_AutoSend_CheckBox->isChecked()) {
            window_.Lm7001().SendData();
        }
    } else if (!f.AutoSend_CheckBox->isChecked()) {
        window_.SendControlData(0);
    }
    return std::nullopt;
}
