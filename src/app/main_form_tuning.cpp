// The tuning side of the window: mode and divider limits, the frequency display, and the three
// ways of entering a tuning (divider, VCO frequency, reception frequency).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "app/entry_texts.h"
#include "widgets/event_guard.h"
#include "app/main_form.h"
#include "widgets/message_box.h"
#include "widgets/radio_group.h"
#include "lc72131/lists.h"
#include "tuning/number_text.h"
#include "tuning/tuning.h"
#include "ui_main_form.h"

using namespace tuning;

namespace {

using entry::DividerOutOfRange;
using entry::IfFieldText;
using entry::NotANumber;
using entry::OffTheGrid;
using entry::Q;
using entry::SetTextUnmodified;
using entry::Text;

const QString OddFminDivider =
    QStringLiteral("Введено неверное значение частоты!\n(В режиме FMIN задается делитель, в 2 раза меньший реального)");

// The step comes from the list by item index: the item texts carry a comma, whatever the locale.
double SelectedStepKHz(const QComboBox* steps) {
    return lc72131::Of(lc72131::Steps, lc72131::ItemAt<lc72131::Step>(lc72131::Steps, steps->currentIndex())).kHz;
}

const lc72131::ModeItem& SelectedMode(const RadioGroup* modes) {
    return lc72131::Of(lc72131::Modes, lc72131::ItemAt<lc72131::Mode>(lc72131::Modes, modes->itemIndex()));
}

const lc72131::CrystalItem& SelectedCrystal(const RadioGroup* crystals) {
    return lc72131::Of(lc72131::Crystals, lc72131::ItemAt<lc72131::Crystal>(lc72131::Crystals, crystals->itemIndex()));
}

}  // namespace

void TMainForm::Mode_RadioGroupClick() {
    Ui::MainForm& f = *ui_;
    const lc72131::ModeItem& mode = SelectedMode(f.Mode_RadioGroup);
    if (mode.halvedDivider) {
        SetCaption(f.Div_Label, QStringLiteral("Делитель (1/2)"));
        f.Div_Label->move(f.Divider_Edit->x() - 6, f.Div_Label->y());
    } else {
        SetCaption(f.Div_Label, QStringLiteral("Делитель"));
        f.Div_Label->move(f.Divider_Edit->x() + 6, f.Div_Label->y());
    }
    const DividerLimits limits = mode.limits;
    DivMin = limits.divMin;
    DivMax = limits.divMax;
    SetCaption(f.DivMin_Label, Q(FormatUnsigned(DivMin)));
    SetCaption(f.DivMax_Label, Q(FormatUnsigned(DivMax)));
    Divider = ClampToLimits(Divider, limits);  // no message for a clamped divider
    RecalcFrequencies();
}

void TMainForm::RecalcFrequencies() {
    Ui::MainForm& f = *ui_;
    // Every input is converted before the first field is written, so a failed conversion
    // leaves the display as it was. Each value is then taken to a double just before its field is
    // written: a value that overflows stops the recompute with the fields before it written.
    TuningInputs inputs{};
    inputs.intermediateKHz = StrToInt(IfFieldText(f.IF_MaskEdit));
    inputs.stepKHz = SelectedStepKHz(f.Step_ComboBox);
    inputs.divider = Divider;
    inputs.crystalKHz = StrToFloat(Text(f.XTAL_Edit));
    inputs.nominalCrystalKHz = SelectedCrystal(f.XTAL_RadioGroup).nominalKHz;
    inputs.halvedDivider = SelectedMode(f.Mode_RadioGroup).halvedDivider;
    const TuningBasis basis = PrepareTuning(inputs);

    SetTextUnmodified(f.Divider_Edit, FormatUnsigned(inputs.divider));
    SetTextUnmodified(f.Freq_Edit, FormatGeneral(VcoMHz(basis)));
    SetCaption(f.RealFreq_Label, Q(FormatFixed5(RealVcoMHz(basis))));
    SetCaption(f.RealRXFreq_Label, Q(FormatFixed5(RealRxMHz(basis))));
    SetTextUnmodified(f.RXFreq_Edit, f.UseIF_CheckBox->isChecked() ? FormatGeneral(RxMHz(basis)) : std::string());
}

void TMainForm::Step_ComboBoxChange() { RecalcFrequencies(); }

void TMainForm::LC72131_TabSheetEnter() { RecalcFrequencies(); }

void TMainForm::Use_XTAL_Freq_CheckBoxClick() {
    Ui::MainForm& f = *ui_;
    const bool on = f.Use_XTAL_Freq_CheckBox->isChecked();
    f.XTAL_Edit->setEnabled(on);
    f.RealFreqs_Label->setVisible(on);
    f.RealFreq_Label->setVisible(on);
    f.RealRXFreq_Label->setVisible(on && f.UseIF_CheckBox->isChecked());
}

// Only checks the text; the new crystal shows at the next recompute.
void TMainForm::XTAL_EditExit() {
    Ui::MainForm& f = *ui_;
    double crystal = 0;
    if (TryStrToFloat(Text(f.XTAL_Edit), crystal)) {
        return;
    }
    ShowMessageKind(1, NotANumber);
    SetChecked(f.Use_XTAL_Freq_CheckBox, false);
    f.XTAL_Edit->setEnabled(false);
    const std::string_view reset = SelectedCrystal(f.XTAL_RadioGroup).resetText;
    f.XTAL_Edit->setText(QString::fromUtf8(reset.data(), static_cast<qsizetype>(reset.size())));
}

void TMainForm::Divider_EditExit() {
    Ui::MainForm& f = *ui_;
    // A negative entry counts as a very large divider; text that does not convert as 0.
    const auto candidate = static_cast<uint32_t>(StrToIntDef(Text(f.Divider_Edit), 0));
    if (WithinLimits(candidate, {DivMin, DivMax})) {
        Divider = candidate;
    } else {
        ShowMessageKind(1, DividerOutOfRange);
    }
    RecalcFrequencies();
}

void TMainForm::Freq_EditExit() {
    Ui::MainForm& f = *ui_;
    const double step = SelectedStepKHz(f.Step_ComboBox);
    double vco = 0;
    if (!TryStrToFloat(Text(f.Freq_Edit), vco)) {
        ShowMessageKind(1, NotANumber);
        RecalcFrequencies();
        return;
    }
    const FreqEntry entry = DividerFromVcoFrequency(step, vco, SelectedMode(f.Mode_RadioGroup).halvedDivider);
    if (entry.outcome != FreqEntry::Outcome::Accepted) {
        ShowMessageKind(1, entry.outcome == FreqEntry::Outcome::OffGrid ? OffTheGrid : OddFminDivider);
        RecalcFrequencies();
        return;
    }
    f.Divider_Edit->setText(Q(FormatUnsigned(entry.divider)));
    Divider_EditExit();
}

// The reception entry reaches the divider through the text of the VCO field.
void TMainForm::RXFreq_EditExit() {
    Ui::MainForm& f = *ui_;
    double reception = 0;
    if (!TryStrToFloat(Text(f.RXFreq_Edit), reception)) {
        ShowMessageKind(1, NotANumber);
        RecalcFrequencies();
        return;
    }
    const int32_t intermediate = StrToInt(IfFieldText(f.IF_MaskEdit));
    f.Freq_Edit->setText(Q(FormatGeneral(VcoFromReception(intermediate, reception))));
    Freq_EditExit();
}

// Speed buttons take no focus and Enter leaves it in the field, so neither raises an exit:
// a value typed but not yet committed is committed here. Each commit ends in a recompute
// that clears all three flags.
void TMainForm::CommitPendingEntries() {
    Ui::MainForm& f = *ui_;
    if (f.Divider_Edit->isModified()) {
        Divider_EditExit();
    }
    if (f.Freq_Edit->isModified()) {
        Freq_EditExit();
    }
    if (f.RXFreq_Edit->isModified()) {
        RXFreq_EditExit();
    }
}

void TMainForm::Div_ButtonClick(QObject* Sender) {
    CommitPendingEntries();
    const int32_t tag = Sender->property("Tag").toInt();
    Divider = SpinDivider(Divider, tag, {DivMin, DivMax});
    RecalcFrequencies();
}

void TMainForm::Div_OnKeyUp(QObject* /*Sender*/, uint16_t& Key) {
    if (Key == 13) {
        CommitPendingEntries();
    }
}

void TMainForm::InputMode_RadioButtonClick() {
    Ui::MainForm& f = *ui_;
    f.Divider_Edit->setEnabled(f.InputMode_RadioButton1->isChecked());
    f.Freq_Edit->setEnabled(f.InputMode_RadioButton2->isChecked());
    f.RXFreq_Edit->setEnabled(f.InputMode_RadioButton3->isChecked());
}

void TMainForm::UseIF_CheckBoxClick() {
    Ui::MainForm& f = *ui_;
    const bool on = f.UseIF_CheckBox->isChecked();
    f.IF_GroupBox->setToolTip(on ? f.IF_GroupBox->property("hint").toString() : QString());
    f.IF_MaskEdit->setEnabled(on);
    f.IF_Label1->setEnabled(on);
    f.IF_Label2->setEnabled(on);
    f.InputMode_RadioButton3->setEnabled(on);
    f.RealRXFreq_Label->setVisible(on && f.Use_XTAL_Freq_CheckBox->isChecked());
    if (f.InputMode_RadioButton3->isChecked()) {
        // Falls back to VCO entry, not to divider entry.
        RaiseFromCode([&] { f.InputMode_RadioButton2->setChecked(true); });
        f.InputMode_RadioButton3->setChecked(false);
        InputMode_RadioButtonClick();
    }
    f.RXFreq_Label->setEnabled(on);
    entry::SetReceptionFieldLook(f.RXFreq_Edit, on);
}
