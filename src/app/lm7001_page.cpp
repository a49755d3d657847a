#include "app/lm7001_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "app/entry_texts.h"
#include "widgets/event_guard.h"
#include "widgets/focus_exit.h"
#include "widgets/key_release.h"
#include "app/main_form.h"
#include "widgets/message_box.h"
#include "widgets/radio_group.h"
#include "widgets/status_bar.h"
#include "bus/serial_bus.h"
#include "lm7001/lists.h"
#include "lm7001/transfer.h"
#include "operation/periodic_cycle.h"
#include "tuning/number_text.h"
#include "tuning/tuning.h"
#include "ui_main_form.h"

using namespace entry;
using namespace lm7001;

Lm7001Page::Lm7001Page(TMainForm& window, Ui::MainForm& form) : QObject(&window), window_(window), f_(form) {
    f_.LM_DivUp_SpeedButton->setProperty("Tag", 1);
    f_.LM_DivDown_SpeedButton->setProperty("Tag", -1);
    f_.LM_Step_ComboBox->setCurrentIndex(0);  // 100 kHz
    ConnectHandlers();
    RecalcFrequencies();
}

void Lm7001Page::ConnectHandlers() {
    connect(f_.LM_Input_RadioGroup, &RadioGroup::itemIndexChanged, this, Guarded([this](int) { LM_Input_RadioGroupClick(); }));
    connect(f_.LM_Step_ComboBox, &QComboBox::activated, this, Guarded([this](int) { LM_Step_ComboBoxChange(); }));
    FocusWatch::OnEnter(f_.LM7001_TabSheet, [this] { LM7001_TabSheetEnter(); });
    FocusWatch::OnExit(f_.LM_Divider_Edit, [this] { LM_Divider_EditExit(); });
    FocusWatch::OnExit(f_.LM_Freq_Edit, [this] { LM_Freq_EditExit(); });
    FocusWatch::OnExit(f_.LM_RXFreq_Edit, [this] { LM_RXFreq_EditExit(); });
    FocusWatch::OnExit(f_.LM_IF_MaskEdit, [this] { RecalcFrequencies(); });  // the reception field follows
    auto* keys = new KeyReleaseFilter(this, [this](QObject* field, uint16_t code) { LM_Div_OnKeyUp(field, code); });
    for (QLineEdit* entryField : {f_.LM_Divider_Edit, f_.LM_Freq_Edit, f_.LM_RXFreq_Edit}) {
        keys->Watch(entryField);
    }
    for (QToolButton* arrow : {f_.LM_DivUp_SpeedButton, f_.LM_DivDown_SpeedButton}) {
        connect(arrow, &QToolButton::clicked, this, Guarded([this, arrow](bool) { LM_Div_ButtonClick(arrow); }));
    }
    for (QRadioButton* mode : {f_.LM_InputMode_RadioButton1, f_.LM_InputMode_RadioButton2, f_.LM_InputMode_RadioButton3}) {
        connect(mode, &QRadioButton::toggled, this, Guarded([this](bool checked) {
                    if (checked) {
                        LM_InputMode_RadioButtonClick();
                    }
                }));
    }
    connect(f_.LM_UseIF_CheckBox, &QCheckBox::toggled, this, Guarded([this](bool) { LM_UseIF_CheckBoxClick(); }));
    connect(f_.LM_AutoSend_CheckBox, &QCheckBox::toggled, this, Guarded([this](bool) { LM_AutoSend_CheckBoxClick(); }));
    connect(f_.LM_Send_BitBtn, &QPushButton::clicked, this, Guarded([this](bool) { LM_Send_BitBtnClick(); }));
}

double Lm7001Page::SelectedStepKHz() const {
    return Of(References, ItemAt<Reference>(References, f_.LM_Step_ComboBox->currentIndex())).kHz;
}

lm7001::Settings Lm7001Page::CurrentSettings() const {
    Settings s;
    s.divider = Divider;
    s.input = ItemAt<Input>(Inputs, f_.LM_Input_RadioGroup->itemIndex());
    s.reference = ItemAt<Reference>(References, f_.LM_Step_ComboBox->currentIndex());
    s.bandOutputs = {ItemAt<BandOutput>(BandOutputItems, f_.LM_BO1_ComboBox->currentIndex()),
                     ItemAt<BandOutput>(BandOutputItems, f_.LM_BO2_ComboBox->currentIndex()),
                     ItemAt<BandOutput>(BandOutputItems, f_.LM_BO3_ComboBox->currentIndex())};
    s.timeBase = f_.LM_TB_CheckBox->isChecked();
    return s;
}

// The divider field, the VCO frequency N x S and, with the IF option on, the reception frequency.
void Lm7001Page::RecalcFrequencies() {
    tuning::TuningInputs inputs{};
    inputs.intermediateKHz = StrToInt(IfFieldText(f_.LM_IF_MaskEdit));
    inputs.stepKHz = SelectedStepKHz();
    inputs.divider = Divider;
    inputs.crystalKHz = 7200.0;
    inputs.nominalCrystalKHz = 7200;
    const tuning::TuningBasis basis = tuning::PrepareTuning(inputs);
    SetTextUnmodified(f_.LM_Divider_Edit, FormatUnsigned(Divider));
    SetTextUnmodified(f_.LM_Freq_Edit, FormatGeneral(tuning::VcoMHz(basis)));
    SetTextUnmodified(f_.LM_RXFreq_Edit,
                      f_.LM_UseIF_CheckBox->isChecked() ? FormatGeneral(tuning::RxMHz(basis)) : std::string());
}

// The IF field follows the input while it still shows the other input's usual IF.
void Lm7001Page::LM_Input_RadioGroupClick() {
    const Input input = ItemAt<Input>(Inputs, f_.LM_Input_RadioGroup->itemIndex());
    const int32_t usualBefore = Of(Inputs, shownInput_).defaultIntermediateKHz;
    if (IfFieldText(f_.LM_IF_MaskEdit) == std::to_string(usualBefore)) {
        f_.LM_IF_MaskEdit->setText(QString::number(Of(Inputs, input).defaultIntermediateKHz));
    }
    shownInput_ = input;
    RecalcFrequencies();
}

void Lm7001Page::LM_Step_ComboBoxChange() { RecalcFrequencies(); }

void Lm7001Page::LM7001_TabSheetEnter() { RecalcFrequencies(); }

void Lm7001Page::LM_Divider_EditExit() {
    // A negative entry counts as a very large divider; text that does not convert as 0.
    const auto candidate = static_cast<uint32_t>(StrToIntDef(Text(f_.LM_Divider_Edit), 0));
    if (tuning::WithinLimits(candidate, DividerLimits)) {
        Divider = candidate;
    } else {
        ShowMessageKind(1, DividerOutOfRange);
    }
    RecalcFrequencies();
}

void Lm7001Page::LM_Freq_EditExit() {
    const double step = SelectedStepKHz();
    double vco = 0;
    if (!TryStrToFloat(Text(f_.LM_Freq_Edit), vco)) {
        ShowMessageKind(1, NotANumber);
        RecalcFrequencies();
        return;
    }
    const tuning::FreqEntry found = tuning::DividerFromVcoFrequency(step, vco, false);
    if (found.outcome != tuning::FreqEntry::Outcome::Accepted) {
        ShowMessageKind(1, OffTheGrid);
        RecalcFrequencies();
        return;
    }
    f_.LM_Divider_Edit->setText(Q(FormatUnsigned(found.divider)));
    LM_Divider_EditExit();
}

// As on the other page, the reception entry reaches the divider through the text of the VCO field.
void Lm7001Page::LM_RXFreq_EditExit() {
    double reception = 0;
    if (!TryStrToFloat(Text(f_.LM_RXFreq_Edit), reception)) {
        ShowMessageKind(1, NotANumber);
        RecalcFrequencies();
        return;
    }
    const int32_t intermediate = StrToInt(IfFieldText(f_.LM_IF_MaskEdit));
    f_.LM_Freq_Edit->setText(Q(FormatGeneral(tuning::VcoFromReception(intermediate, reception))));
    LM_Freq_EditExit();
}

void Lm7001Page::CommitPendingEntries() {
    if (f_.LM_Divider_Edit->isModified()) {
        LM_Divider_EditExit();
    }
    if (f_.LM_Freq_Edit->isModified()) {
        LM_Freq_EditExit();
    }
    if (f_.LM_RXFreq_Edit->isModified()) {
        LM_RXFreq_EditExit();
    }
}

void Lm7001Page::LM_Div_ButtonClick(QObject* Sender) {
    CommitPendingEntries();
    Divider = tuning::SpinDivider(Divider, Sender->property("Tag").toInt(), DividerLimits);
    RecalcFrequencies();
}

void Lm7001Page::LM_Div_OnKeyUp(QObject* /*Sender*/, uint16_t& Key) {
    if (Key == 13) {
        CommitPendingEntries();
    }
}

void Lm7001Page::LM_InputMode_RadioButtonClick() {
    f_.LM_Divider_Edit->setEnabled(f_.LM_InputMode_RadioButton1->isChecked());
    f_.LM_Freq_Edit->setEnabled(f_.LM_InputMode_RadioButton2->isChecked());
    f_.LM_RXFreq_Edit->setEnabled(f_.LM_InputMode_RadioButton3->isChecked());
}

void Lm7001Page::LM_UseIF_CheckBoxClick() {
    const bool on = f_.LM_UseIF_CheckBox->isChecked();
    f_.LM_IF_GroupBox->setToolTip(on ? f_.LM_IF_GroupBox->property("hint").toString() : QString());
    f_.LM_IF_MaskEdit->setEnabled(on);
    f_.LM_IF_Label1->setEnabled(on);
    f_.LM_IF_Label2->setEnabled(on);
    f_.LM_InputMode_RadioButton3->setEnabled(on);
    if (f_.LM_InputMode_RadioButton3->isChecked()) {
        // Falls back to VCO entry, not to divider entry.
        RaiseFromCode([&] { f_.LM_InputMode_RadioButton2->setChecked(true); });
        f_.LM_InputMode_RadioButton3->setChecked(false);
        LM_InputMode_RadioButtonClick();
    }
    f_.LM_RXFreq_Label->setEnabled(on);
    entry::SetReceptionFieldLook(f_.LM_RXFreq_Edit, on);
    RecalcFrequencies();
}

void Lm7001Page::LM_AutoSend_CheckBoxClick() { f_.LM_Send_BitBtn->setEnabled(!f_.LM_AutoSend_CheckBox->isChecked()); }

void Lm7001Page::LM_Send_BitBtnClick() { SendData(); }

void Lm7001Page::SendData() {
    f_.StatusBar->setPanelText(1, QStringLiteral("Запись"));
    SerialBus bus(InstalledPortIo(), window_.CurrentBusLines(), window_.CurrentBusTiming());
    WriteWord(bus, ComposeWord(CurrentSettings()));
}

void Lm7001Page::Tick() {
    const Lm7001TickPlan plan = PlanLm7001Tick(f_.LM_AutoSend_CheckBox->isChecked());
    const std::string_view text = SendingModeString(plan.sendingMode);
    f_.StatusBar->setPanelText(2, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    if (plan.send) {
        SendData();
    }
}
