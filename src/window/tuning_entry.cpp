#include "window/tuning_entry.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QSignalBlocker>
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

void TuningEntry::CommitIntermediate() { tuner_.intermediateKHz = StrToInt(IfFieldText(f_.intermediate)); }

void TuningEntry::Show() {
    {
        const QSignalBlocker quiet(f_.useIf);
        f_.useIf->setChecked(tuner_.useIf);
    }
    ShowIfOption();
    if (page_.ifControls) {
        page_.ifControls(tuner_.useIf);
    }
    ShowInputMode();
    // A field that holds no number keeps what the user typed; the tuner has no other value for it.
    if (tuner_.intermediateKHz) {
        const QString shown = QString::number(*tuner_.intermediateKHz);
        if (f_.intermediate->text() != shown) {
            const QSignalBlocker quiet(f_.intermediate);
            f_.intermediate->setText(shown);
        }
    }
}

// The reception field and its entry are there only while the IF option is on.
void TuningEntry::ShowIfOption() {
    const bool on = tuner_.useIf;
    f_.ifGroup->setToolTip(on ? f_.ifGroup->property("hint").toString() : QString());
    f_.intermediate->setEnabled(on);
    f_.ifLabel1->setEnabled(on);
    f_.ifLabel2->setEnabled(on);
    f_.byReception->setEnabled(on);
    f_.receptionLabel->setEnabled(on);
    SetReceptionFieldLook(f_.reception, on);
}

// The field of the input mode takes typing; the other two only show.
void TuningEntry::ShowInputMode() {
    QRadioButton* const modes[] = {f_.byDivider, f_.byVco, f_.byReception};
    for (std::size_t i = 0; i < 3; ++i) {
        const QSignalBlocker quiet(modes[i]);
        modes[i]->setChecked(static_cast<std::size_t>(tuner_.inputMode) == i);
    }
    f_.divider->setEnabled(tuner_.inputMode == tuning::InputMode::Divider);
    f_.vco->setEnabled(tuner_.inputMode == tuning::InputMode::Vco);
    f_.reception->setEnabled(tuner_.inputMode == tuning::InputMode::Reception);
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
        CommitIntermediate();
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

// The button the user checked says which field takes typing.
void TuningEntry::InputModeClick() {
    if (f_.byDivider->isChecked()) {
        tuner_.SetInputMode(tuning::InputMode::Divider);
    } else if (f_.byVco->isChecked()) {
        tuner_.SetInputMode(tuning::InputMode::Vco);
    } else if (f_.byReception->isChecked()) {
        tuner_.SetInputMode(tuning::InputMode::Reception);
    }
    ShowInputMode();
}

// Switched either way, reception entry falls back to VCO entry, not to divider entry.
void TuningEntry::IfOptionClick() {
    tuner_.SetUseIf(f_.useIf->isChecked());
    ShowIfOption();
    if (page_.ifControls) {
        page_.ifControls(tuner_.useIf);
    }
    ShowInputMode();
    if (page_.recomputeAfterIfOption) {
        page_.recompute();
    }
}
