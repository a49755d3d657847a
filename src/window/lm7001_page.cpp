/*
 * The LM7001 page's controls are bound to the chip's model and its tuning handlers forward to a
 * TuningEntry. The recompute shows divider, VCO and reception frequency from that model, and
 * frames go out by button or on the tick. Show reads through both bindings_ and entry_, and entry_
 * is created only in ConnectHandlers, so the constructor's order Bind, ConnectHandlers, Show must
 * hold. Each transfer clears wrote_ and hands the page to the driver as its activity; the Writing
 * override sets wrote_, and ShowSent uses that to tell whether a word actually went out.
 */
#include "window/lm7001_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "window/bindings.h"
#include "window/tuning_entry.h"
#include "lm7001/lists.h"
#include "lm7001/settings.h"
#include "tuning/number_text.h"
#include "tuning/tuning.h"
#include "ui_main_form.h"
#include "widgets/event_guard.h"
#include "widgets/focus_exit.h"
#include "widgets/radio_group.h"
#include "widgets/status_bar.h"

using namespace entry;
using namespace lm7001;

// Divider is bound to the model's divider itself, so it reads and writes the value the driver
// sends, for as long as that model lives.
Lm7001Page::Lm7001Page(QObject* parent, Ui::MainForm& form, lm7001::Driver& driver, PortLink link)
    : QObject(parent),
      StatusBarActivity(*form.StatusBar),
      Divider(driver.Model().tuner.divider),
      f_(form),
      driver_(driver),
      link_(std::move(link)),
      bindings_(new Bindings(this)) {
    // Show, last here, dereferences entry_, which ConnectHandlers creates; calling Show earlier
    // would use a null pointer.
    Bind();
    ConnectHandlers();
    Show();
}

QWidget* Lm7001Page::Sheet() const { return f_.LM7001_TabSheet; }

void Lm7001Page::Bind() {
    Synthesizer& m = Model();
    Bindings& b = *bindings_;
    // The setter is empty on purpose: LM_Input_RadioGroupClick writes the input through SetInput,
    // whose result decides whether the IF field changes too.
    b.Index(f_.LM_Input_RadioGroup, [&m] { return static_cast<int>(m.input); }, {});  // its handler sets it
    b.Index(f_.LM_Step_ComboBox, [&m] { return static_cast<int>(m.reference); },
            [&m](int index) { m.SetReference(ItemAt<Reference>(References, index)); });
    QComboBox* const outputs[] = {f_.LM_BO1_ComboBox, f_.LM_BO2_ComboBox, f_.LM_BO3_ComboBox};
    for (std::size_t pin = 0; pin < 3; ++pin) {
        b.Choice(outputs[pin], m.bandOutputs[pin]);
    }
    b.Flag(f_.LM_TB_CheckBox, m.timeBase);
    b.Flag(f_.LM_AutoSend_CheckBox, m.autoSend);
}

void Lm7001Page::Show() {
    bindings_->Show();
    entry_->Show();
    // The button is locked while continuous sending is on, the same rule LM_AutoSend_CheckBoxClick
    // keeps on each toggle.
    f_.LM_Send_BitBtn->setEnabled(!Model().autoSend);
    RecalcFrequencies();
}

void Lm7001Page::ConnectHandlers() {
    connect(f_.LM_Input_RadioGroup, &RadioGroup::itemIndexChanged, this, Guarded([this](int) { LM_Input_RadioGroupClick(); }));
    connect(f_.LM_Step_ComboBox, &QComboBox::activated, this, Guarded([this](int) { LM_Step_ComboBoxChange(); }));
    FocusWatch::OnEnter(f_.LM7001_TabSheet, [this] { LM7001_TabSheetEnter(); });

    const TuningFields fields{f_.LM_Divider_Edit, f_.LM_Freq_Edit, f_.LM_RXFreq_Edit, f_.LM_IF_MaskEdit,
                              f_.LM_DivUp_SpeedButton, f_.LM_DivDown_SpeedButton, f_.LM_InputMode_RadioButton1,
                              f_.LM_InputMode_RadioButton2, f_.LM_InputMode_RadioButton3, f_.LM_UseIF_CheckBox,
                              f_.LM_IF_GroupBox, f_.LM_IF_Label1, f_.LM_IF_Label2, f_.LM_RXFreq_Label};
    TuningEntry::Page page;
    page.recompute = [this] { RecalcFrequencies(); };
    page.recomputeAfterIfOption = true;  // the reception field follows the option at once
    page.recomputeOnIfExit = true;
    entry_ = new TuningEntry(this, fields, Model().tuner, std::move(page));

    connect(f_.LM_AutoSend_CheckBox, &QCheckBox::toggled, this, Guarded([this](bool) { LM_AutoSend_CheckBoxClick(); }));
    connect(f_.LM_Send_BitBtn, &QPushButton::clicked, this, Guarded([this](bool) { LM_Send_BitBtnClick(); }));
}

// The divider field, the VCO frequency N x S and, with the IF option on, the reception frequency.
void Lm7001Page::RecalcFrequencies() {
    Synthesizer& m = Model();
    // Any IF typed but not yet committed reaches the tuner before the basis is taken from it.
    entry_->CommitIntermediate();
    const tuning::TuningBasis basis = m.tuner.Basis(7200.0, 7200);  // no crystal correction on this page
    SetTextUnmodified(f_.LM_Divider_Edit, FormatUnsigned(m.tuner.divider));
    SetTextUnmodified(f_.LM_Freq_Edit, FormatGeneral(tuning::VcoMHz(basis)));
    SetTextUnmodified(f_.LM_RXFreq_Edit, m.tuner.useIf ? FormatGeneral(tuning::RxMHz(basis)) : std::string());
}

// The IF field follows the input while it still shows the other input's usual IF.
void Lm7001Page::LM_Input_RadioGroupClick() {
    Synthesizer& m = Model();
    // SetInput returns true only when the IF should follow the new input; the field then gets the
    // model's new IF before the recompute commits it.
    if (m.SetInput(ItemAt<Input>(Inputs, f_.LM_Input_RadioGroup->itemIndex()))) {
        f_.LM_IF_MaskEdit->setText(QString::number(*m.tuner.intermediateKHz));
    }
    RecalcFrequencies();
}

void Lm7001Page::LM_Step_ComboBoxChange() { RecalcFrequencies(); }

void Lm7001Page::LM7001_TabSheetEnter() { RecalcFrequencies(); }

void Lm7001Page::LM_Divider_EditExit() { entry_->DividerExit(); }

void Lm7001Page::LM_Freq_EditExit() { entry_->VcoExit(); }

void Lm7001Page::LM_RXFreq_EditExit() { entry_->ReceptionExit(); }

void Lm7001Page::LM_Div_ButtonClick(QObject* Sender) { entry_->ArrowClick(Sender); }

void Lm7001Page::LM_Div_OnKeyUp(QObject* /*Sender*/, uint16_t& Key) { entry_->KeyUp(Key); }

void Lm7001Page::LM_InputMode_RadioButtonClick() { entry_->InputModeClick(); }

void Lm7001Page::LM_UseIF_CheckBoxClick() { entry_->IfOptionClick(); }

void Lm7001Page::LM_AutoSend_CheckBoxClick() { f_.LM_Send_BitBtn->setEnabled(!Model().autoSend); }

void Lm7001Page::LM_Send_BitBtnClick() { SendData(); }

void Lm7001Page::SendData() {
    SerialBus bus = link_();
    // Cleared before each transfer, so only a Writing call during this very transfer lets ShowSent
    // report a word.
    wrote_ = false;
    driver_.Send(bus, *this);
    ShowSent(true);
}

void Lm7001Page::Tick() {
    SerialBus bus = link_();
    wrote_ = false;
    driver_.Tick(bus, *this);
    // A tick passes false: the word shows only when it changed or a simulated chip is still to be
    // reported.
    ShowSent(false);
}

void Lm7001Page::Writing() {
    wrote_ = true;
    StatusBarActivity::Writing();
}

void Lm7001Page::ShowSent(bool byButton) {
    const uint32_t word = Model().Word();
    // For example, a tick that writes the same word as last shown, with no chip to report, returns
    // here; after the button, any write passes this check.
    if (!wrote_ || (!byButton && lastShown_ == word && absentChip_.isEmpty())) {
        return;
    }
    // What stands there already (a remote tuning, say) is not written over by a tick.
    if (!byButton && !f_.StatusBar->notice().isEmpty()) {
        // The word counts as shown, so a later tick with the same word leaves the bar alone.
        lastShown_ = word;
        return;
    }
    lastShown_ = word;
    // Six upper-case hex digits, zero-padded: a word of 0x1a2b shows as "0x001A2B".
    const QString hex = QStringLiteral("0x") + QStringLiteral("%1").arg(word, 6, 16, QLatin1Char('0')).toUpper();
    if (!absentChip_.isEmpty()) {
        f_.StatusBar->ShowNotice(tr("Слово %1 передано, но на порту модель %2, а не LM7001").arg(hex, absentChip_), 10000);
        // Cleared once said, so the mismatch is reported after the first word sent only.
        absentChip_.clear();
        return;
    }
    f_.StatusBar->ShowNotice(tr("Передано слово %1").arg(hex));
}

