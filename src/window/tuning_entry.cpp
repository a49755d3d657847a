#include "window/tuning_entry.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QToolButton>

#include "tuning/number_text.h"
#include "widgets/event_guard.h"
#include "widgets/focus_exit.h"
#include "widgets/key_release.h"
#include "widgets/message_box.h"

using tuning::EntryOutcome;
using tuning::Refusal;

namespace entry {

QString RefusalText(Refusal refusal) {
    const QString dividerOutOfRange = QCoreApplication::translate("entry", "Внимание! Недопустимое значение делителя!");
    const auto notANumber = [] {
        return QCoreApplication::translate("entry", "Введено неверное значение частоты!\n(Неверно указано дробное число)");
    };
    switch (refusal) {
        case Refusal::None: break;
        case Refusal::NotANumber: return notANumber();
        case Refusal::OffGrid:
            return QCoreApplication::translate(
                "entry", "Введено неверное значение частоты!\n(Частота не соответствует выбранному шагу сетки)");
        case Refusal::OddFmin:
            return QCoreApplication::translate(
                "entry",
                "Введено неверное значение частоты!\n(В режиме FMIN задается делитель, в 2 раза меньший реального)");
        case Refusal::OutOfRange: return dividerOutOfRange;
        // The window never meets these as messages: an overflow is raised as the arithmetic error, a
        // reception entry converts the IF field before it asks, and only a remote program is out of band.
        case Refusal::Overflow: return QStringLiteral("Floating point overflow");
        case Refusal::NoIntermediate: return notANumber();
        case Refusal::OutOfBand: return dividerOutOfRange;
    }
    return {};
}

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

QString Q(const std::string& text) { return QString::fromStdString(text); }

void SetTextUnmodified(QLineEdit* edit, const std::string& text) {
    edit->setText(Q(text));
    edit->setModified(false);
}

std::string IfFieldText(const QLineEdit* field) {
    QString shown = field->displayText();
    while (shown.endsWith(QLatin1Char(' '))) {
        shown.chop(1);
    }
    return shown.toStdString();
}

}  // namespace entry

using namespace entry;

namespace {

std::optional<double> RealOf(const QLineEdit* field) {
    double value = 0;
    return TryStrToFloat(Text(field), value) ? std::optional<double>(value) : std::nullopt;
}

// The reception field looks like a field to type in only while the IF option is on.
void SetReceptionFieldLook(QLineEdit* field, bool usable) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, usable ? QApplication::palette().color(QPalette::Base)
                                            : QApplication::palette().color(QPalette::Button));
    field->setPalette(palette);
}

}  // namespace

TuningEntry::TuningEntry(QObject* parent, const TuningFields& fields, tuning::Tuner& tuner, Page page)
    : QObject(parent), f_(fields), tuner_(tuner), page_(std::move(page)) {
    f_.up->setProperty("Tag", 1);
    f_.down->setProperty("Tag", -1);
    Connect();
}

void TuningEntry::Connect() {
    FocusWatch::OnExit(f_.divider, [this] { DividerExit(); });
    FocusWatch::OnExit(f_.vco, [this] { VcoExit(); });
    FocusWatch::OnExit(f_.reception, [this] { ReceptionExit(); });
    if (page_.recomputeOnIfExit) {
        FocusWatch::OnExit(f_.intermediate, [this] { page_.recompute(); });
    }
    auto* keys = new KeyReleaseFilter(this, [this](QObject* /*field*/, uint16_t code) { KeyUp(code); });
    for (QLineEdit* field : {f_.divider, f_.vco, f_.reception}) {
        keys->Watch(field);
    }
    for (QToolButton* arrow : {f_.up, f_.down}) {
        connect(arrow, &QToolButton::clicked, this, Guarded([this, arrow](bool) { ArrowClick(arrow); }));
    }
    for (QRadioButton* mode : {f_.byDivider, f_.byVco, f_.byReception}) {
        connect(mode, &QRadioButton::toggled, this, Guarded([this](bool checked) {
                    if (checked) {
                        InputModeClick();
                    }
                }));
    }
    connect(f_.useIf, &QCheckBox::toggled, this, Guarded([this](bool) { IfOptionClick(); }));
    // The tuner holds what the IF field shows, typed or not: a remote program and the tick see it too.
    connect(f_.intermediate, &QLineEdit::textChanged, this, [this] {
        int32_t value = 0;
        tuner_.intermediateKHz = TryStrToInt(IfFieldText(f_.intermediate), value) ? std::optional(value) : std::nullopt;
    });
}

void TuningEntry::Show(const EntryOutcome& outcome, bool fromFrequency) {
    if (outcome.refusal == Refusal::Overflow) {
        throw FloatingPointError(outcome.arithmeticError);
    }
    if (fromFrequency && outcome.ReachedDivider()) {
        f_.divider->setText(Q(FormatUnsigned(outcome.divider)));  // shown while a box about it is open
    }
    if (!outcome.Accepted()) {
        ShowMessageKind(1, RefusalText(outcome.refusal));
    }
    page_.recompute();
}

void TuningEntry::DividerExit() {
    // A negative entry counts as a very large divider; text that does not convert as 0.
    Show(tuner_.EnterDivider(static_cast<uint32_t>(StrToIntDef(Text(f_.divider), 0))), false);
}

void TuningEntry::VcoExit() { Show(tuner_.EnterVcoMHz(RealOf(f_.vco)), true); }

// The reception entry shows the VCO frequency it came to in the VCO field on its way to the divider.
void TuningEntry::ReceptionExit() {
    const std::optional<double> reception = RealOf(f_.reception);
    if (reception) {
        tuner_.intermediateKHz = StrToInt(IfFieldText(f_.intermediate));
    }
    const EntryOutcome outcome = tuner_.EnterReceptionMHz(reception);
    if (outcome.vcoMHz) {
        f_.vco->setText(Q(FormatGeneral(*outcome.vcoMHz)));
    }
    Show(outcome, true);
}

// Speed buttons take no focus and Enter leaves it in the field, so neither raises an exit: a value
// typed but not yet committed is committed here. Each commit ends in a recompute that clears all
// three flags.
void TuningEntry::CommitPendingEntries() {
    if (f_.divider->isModified()) {
        DividerExit();
    }
    if (f_.vco->isModified()) {
        VcoExit();
    }
    if (f_.reception->isModified()) {
        ReceptionExit();
    }
}

void TuningEntry::ArrowClick(QObject* sender) {
    CommitPendingEntries();
    tuner_.Spin(sender->property("Tag").toInt());
    page_.recompute();
}

void TuningEntry::KeyUp(uint16_t& key) {
    if (key == 13) {
        CommitPendingEntries();
    }
}

void TuningEntry::InputModeClick() {
    f_.divider->setEnabled(f_.byDivider->isChecked());
    f_.vco->setEnabled(f_.byVco->isChecked());
    f_.reception->setEnabled(f_.byReception->isChecked());
    if (f_.byDivider->isChecked()) {
        tuner_.inputMode = tuning::InputMode::Divider;
    } else if (f_.byVco->isChecked()) {
        tuner_.inputMode = tuning::InputMode::Vco;
    } else if (f_.byReception->isChecked()) {
        tuner_.inputMode = tuning::InputMode::Reception;
    }
}

void TuningEntry::IfOptionClick() {
    const bool on = f_.useIf->isChecked();
    tuner_.SetUseIf(on);
    f_.ifGroup->setToolTip(on ? f_.ifGroup->property("hint").toString() : QString());
    f_.intermediate->setEnabled(on);
    f_.ifLabel1->setEnabled(on);
    f_.ifLabel2->setEnabled(on);
    f_.byReception->setEnabled(on);
    if (page_.ifControls) {
        page_.ifControls(on);
    }
    if (f_.byReception->isChecked()) {
        // Falls back to VCO entry, not to divider entry.
        RaiseFromCode([&] { f_.byVco->setChecked(true); });
        f_.byReception->setChecked(false);
        InputModeClick();
    }
    f_.receptionLabel->setEnabled(on);
    SetReceptionFieldLook(f_.reception, on);
    if (page_.recomputeAfterIfOption) {
        page_.recompute();
    }
}
