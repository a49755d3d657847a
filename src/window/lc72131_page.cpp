#include "window/lc72131_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "window/bindings.h"
#include "window/tuning_entry.h"
#include "lc72131/lists.h"
#include "lc72131/settings.h"
#include "tuning/number_text.h"
#include "ui_main_form.h"
#include "widgets/event_guard.h"
#include "widgets/focus_exit.h"
#include "widgets/message_box.h"
#include "widgets/radio_group.h"
#include "widgets/status_bar.h"

using namespace lc72131;
using namespace entry;

namespace {

void SetCaption(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

std::optional<double> RealOf(const QLineEdit* field) {
    double value = 0;
    return TryStrToFloat(Text(field), value) ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

Lc72131Page::Lc72131Page(QObject* parent, Ui::MainForm& form, lc72131::Driver& driver, PortLink link)
    : QObject(parent),
      StatusBarActivity(*form.StatusBar),
      f_(form),
      driver_(driver),
      link_(std::move(link)),
      bindings_(new Bindings(this)) {
    Bind();
    ConnectHandlers();
}

QWidget* Lc72131Page::Sheet() const { return f_.LC72131_TabSheet; }

// Every control that holds a setting writes it into the model as it changes, by the user or from a
// handler; the handlers that react to a change come after.
void Lc72131Page::Bind() {
    Synthesizer& m = Model();
    Bindings& b = *bindings_;
    b.Index(f_.Mode_RadioGroup, [&m] { return static_cast<int>(m.mode); },
            [&m](int index) { m.SetMode(ItemAt<Mode>(Modes, index)); });
    b.Index(f_.Step_ComboBox, [&m] { return static_cast<int>(m.step); },
            [&m](int index) { m.SetStep(ItemAt<Step>(Steps, index)); });
    b.Choice(f_.XTAL_RadioGroup, m.crystal);
    QComboBox* const bo[] = {f_.BO1_ComboBox, f_.BO2_ComboBox, f_.BO3_ComboBox, f_.BO4_ComboBox};
    for (std::size_t pin = 0; pin < 4; ++pin) {
        b.Choice(bo[pin], m.bo[pin]);
    }
    QComboBox* const io[] = {f_.IO1_ComboBox, f_.IO2_ComboBox};
    for (std::size_t pin = 0; pin < 2; ++pin) {
        b.Choice(io[pin], m.io[pin]);
    }
    b.Choice(f_.DOctrl_RadioGroup, m.doFunction);
    b.Choice(f_.UL_RadioGroup, m.unlockWidth);
    b.Choice(f_.DZ_RadioGroup, m.deadZone);
    b.Choice(f_.GT_ComboBox, m.gateTime);
    b.Flag(f_.DeadLockClear_CheckBox, m.deadlockClear);
    b.Flag(f_.IFS_CheckBox, m.reducedSensitivity);
    b.Flag(f_.Use_XTAL_Freq_CheckBox, m.useCrystal);
    // The three options are written by their handlers, which keep the interlocks.
    connect(f_.XTAL_Edit, &QLineEdit::textChanged, this, [this] { Model().crystalKHz = RealOf(f_.XTAL_Edit); });
}

// Everything the page shows comes from the model: the controls, what the options enable, the
// divider's limits and the frequencies.
void Lc72131Page::Show() {
    Synthesizer& m = Model();
    bindings_->Show();
    if (m.crystalKHz && RealOf(f_.XTAL_Edit) != m.crystalKHz) {
        const QSignalBlocker quiet(f_.XTAL_Edit);
        f_.XTAL_Edit->setText(Q(FormatGeneral(*m.crystalKHz)));
    }
    entry_->Show();
    ShowMode();
    ShowCrystalCorrection();
    ShowOptions();
    RecalcFrequencies();
}

void Lc72131Page::ConnectHandlers() {
    connect(f_.Mode_RadioGroup, &RadioGroup::itemIndexChanged, this, Guarded([this](int) { Mode_RadioGroupClick(); }));
    connect(f_.Step_ComboBox, &QComboBox::activated, this, Guarded([this](int) { Step_ComboBoxChange(); }));
    FocusWatch::OnEnter(f_.LC72131_TabSheet, [this] { LC72131_TabSheetEnter(); });
    connect(f_.Use_XTAL_Freq_CheckBox, &QCheckBox::toggled, this, Guarded([this](bool) { Use_XTAL_Freq_CheckBoxClick(); }));
    FocusWatch::OnExit(f_.XTAL_Edit, [this] { XTAL_EditExit(); });

    const TuningFields fields{f_.Divider_Edit, f_.Freq_Edit, f_.RXFreq_Edit, f_.IF_MaskEdit,
                              f_.DivUp_SpeedButton, f_.DivDown_SpeedButton, f_.InputMode_RadioButton1,
                              f_.InputMode_RadioButton2, f_.InputMode_RadioButton3, f_.UseIF_CheckBox,
                              f_.IF_GroupBox, f_.IF_Label1, f_.IF_Label2, f_.RXFreq_Label};
    TuningEntry::Page page;
    page.recompute = [this] { RecalcFrequencies(); };
    page.ifControls = [this](bool on) { f_.RealRXFreq_Label->setVisible(on && Model().useCrystal); };
    entry_ = new TuningEntry(this, fields, Model().tuner, std::move(page));

    connect(f_.Send_BitBtn, &QPushButton::clicked, this, Guarded([this](bool) { Send_BitBtnClick(); }));
    connect(f_.ActivateIFC_CheckBox, &QCheckBox::toggled, this, Guarded([this](bool) { ActivateIFC_CheckBoxClick(); }));
    connect(f_.AutoSend_CheckBox, &QCheckBox::toggled, this, Guarded([this](bool) { AutoSend_CheckBoxClick(); }));
    connect(f_.MonitorOn_CheckBox, &QCheckBox::toggled, this, Guarded([this](bool) { MonitorOn_CheckBoxClick(); }));
}

void Lc72131Page::Mode_RadioGroupClick() {
    Model().SetMode(Model().mode);  // the mode's limits: a divider outside them is clamped without a word
    ShowMode();
    RecalcFrequencies();
}

// FMIN takes half the division ratio; the divider's label says so, and the limits of the mode.
void Lc72131Page::ShowMode() {
    const Synthesizer& m = Model();
    if (Of(Modes, m.mode).halvedDivider) {
        SetCaption(f_.Div_Label, tr("Делитель (1/2)"));
        f_.Div_Label->move(f_.Divider_Edit->x() - 6, f_.Div_Label->y());
    } else {
        SetCaption(f_.Div_Label, tr("Делитель"));
        f_.Div_Label->move(f_.Divider_Edit->x() + 6, f_.Div_Label->y());
    }
    SetCaption(f_.DivMin_Label, Q(FormatUnsigned(m.tuner.limits.divMin)));
    SetCaption(f_.DivMax_Label, Q(FormatUnsigned(m.tuner.limits.divMax)));
}

// The typed IF and crystal are committed before the first field is written, so a text that is no
// number raises its conversion error and leaves the display as it was. Each value is then taken to a
// double just before its field is written: a value that overflows stops the recompute with the
// fields before it written.
void Lc72131Page::RecalcFrequencies() {
    Synthesizer& m = Model();
    entry_->CommitIntermediate();
    m.crystalKHz = StrToFloat(Text(f_.XTAL_Edit));
    const tuning::TuningBasis basis = m.Basis();

    SetTextUnmodified(f_.Divider_Edit, FormatUnsigned(m.tuner.divider));
    SetTextUnmodified(f_.Freq_Edit, FormatGeneral(tuning::VcoMHz(basis)));
    SetCaption(f_.RealFreq_Label, Q(FormatFixed5(tuning::RealVcoMHz(basis))));
    SetCaption(f_.RealRXFreq_Label, Q(FormatFixed5(tuning::RealRxMHz(basis))));
    SetTextUnmodified(f_.RXFreq_Edit, m.tuner.useIf ? FormatGeneral(tuning::RxMHz(basis)) : std::string());
}

void Lc72131Page::Step_ComboBoxChange() { RecalcFrequencies(); }

void Lc72131Page::LC72131_TabSheetEnter() { RecalcFrequencies(); }

void Lc72131Page::Use_XTAL_Freq_CheckBoxClick() { ShowCrystalCorrection(); }

// The crystal field and the corrected frequencies only while the correction is on.
void Lc72131Page::ShowCrystalCorrection() {
    const bool on = Model().useCrystal;
    f_.XTAL_Edit->setEnabled(on);
    f_.RealFreqs_Label->setVisible(on);
    f_.RealFreq_Label->setVisible(on);
    f_.RealRXFreq_Label->setVisible(on && Model().tuner.useIf);
}

// Only checks the text; the new crystal shows at the next recompute.
void Lc72131Page::XTAL_EditExit() {
    if (RealOf(f_.XTAL_Edit)) {
        return;
    }
    ShowMessageKind(1, RefusalText(tuning::Refusal::NotANumber));
    SetChecked(f_.Use_XTAL_Freq_CheckBox, false);
    f_.XTAL_Edit->setEnabled(false);
    const std::string_view reset = Of(Crystals, Model().crystal).resetText;
    f_.XTAL_Edit->setText(QString::fromUtf8(reset.data(), static_cast<qsizetype>(reset.size())));
}

void Lc72131Page::SetChecked(QCheckBox* box, bool checked) {
    RaiseFromCode([box, checked] { box->setChecked(checked); });
}

void Lc72131Page::ActivateIFC_CheckBoxClick() {
    const bool on = f_.ActivateIFC_CheckBox->isChecked();
    ShowIfCounter(on);
    const bool autoSend = Model().options.IfCounterSwitched(on);
    SetChecked(f_.AutoSend_CheckBox, autoSend);
    // Set, then locked; restored, then unlocked.
    f_.AutoSend_CheckBox->setEnabled(!on);
}

void Lc72131Page::AutoSend_CheckBoxClick() {
    const bool on = f_.AutoSend_CheckBox->isChecked();
    // Monitoring is locked before it is forced on, and unlocked before it is restored.
    ShowContinuousSending(on);
    SetChecked(f_.MonitorOn_CheckBox, Model().options.AutoSendSwitched(on));
}

void Lc72131Page::MonitorOn_CheckBoxClick() {
    const bool on = f_.MonitorOn_CheckBox->isChecked();
    Model().options.MonitorSwitched(on);
    ShowMonitoring(on);
    f_.Status_Label->setVisible(false);  // the next read shows it again if the chip asks for it
}

void Lc72131Page::ShowIfCounter(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{f_.GT_Label, f_.GT_ComboBox, f_.IFS_CheckBox, f_.IFC_Result_Label1,
                                                      f_.IFC_Freq_Label1, f_.IFC_Freq_Label3}) {
        w->setEnabled(on);
    }
    f_.IFC_Result_Label2->setVisible(on);
    f_.IFC_Freq_Label2->setVisible(on);
}

void Lc72131Page::ShowContinuousSending(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{f_.Send_BitBtn, f_.M_Label1, f_.M_Label2, f_.M_Label3,
                                                      f_.MonitorOn_CheckBox}) {
        w->setEnabled(!on);
    }
}

void Lc72131Page::ShowMonitoring(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{f_.UpdInfo_Label, f_.IO1_CheckBox, f_.IO2_CheckBox,
                                                      f_.PLL_CheckBox, f_.DO_CheckBox}) {
        w->setEnabled(on);
    }
}

// The three options as the model holds them, with what each enables and locks; no handler is raised.
void Lc72131Page::ShowOptions() {
    const operation::OperatingOptions& o = Model().options;
    for (auto [box, on] : {std::pair{f_.ActivateIFC_CheckBox, o.ifCounter}, std::pair{f_.AutoSend_CheckBox, o.autoSend},
                           std::pair{f_.MonitorOn_CheckBox, o.monitor}}) {
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    }
    ShowIfCounter(o.ifCounter);
    ShowContinuousSending(o.autoSend);
    ShowMonitoring(o.monitor);
    f_.AutoSend_CheckBox->setEnabled(!o.AutoSendLocked());
}

void Lc72131Page::Send_BitBtnClick() { SendControlData(0); }

void Lc72131Page::SendControlData(uint8_t counterStart) {
    SerialBus bus = link_();
    driver_.SendControlData(bus, counterStart, *this);
}

void Lc72131Page::ReadStatusData() {
    SerialBus bus = link_();
    driver_.ReadStatusData(bus, *this);
}

void Lc72131Page::Tick() {
    SerialBus bus = link_();
    driver_.Tick(bus, *this);
}

void Lc72131Page::SpinnerTurned(char picture) { f_.X_Label->setText(QString(QLatin1Char(picture))); }

// The four indicators follow their bits as they arrive.
void Lc72131Page::StatusBitArrived(int32_t position) {
    const StatusFrame& frame = Model().status;
    switch (position) {
        case 0: f_.IO2_CheckBox->setChecked(frame.io2); break;
        case 1: f_.IO1_CheckBox->setChecked(frame.io1); break;
        case 2: f_.Status_Label->setVisible(frame.noLink); break;
        case 3: f_.PLL_CheckBox->setChecked(frame.pllLock); break;
        default: break;
    }
}

// The count is shown after the frame, by the gate time selected now.
void Lc72131Page::StatusRead() {
    const Synthesizer& m = Model();
    SetCaption(f_.IFC_Result_Label2, Q(FormatUnsigned(m.status.ifCount)));
    SetCaption(f_.IFC_Freq_Label2, Q(FormatUnsigned(m.MeasuredIfKHz())));
}

void Lc72131Page::DoSampled() { f_.DO_CheckBox->setChecked(Model().doPin); }

