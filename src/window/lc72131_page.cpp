#include "window/lc72131_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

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
    : QObject(parent), StatusBarActivity(*form.StatusBar), f_(form), driver_(driver), link_(std::move(link)) {
    KeepModelInStep();
    ReadForm();
    ConnectHandlers();
}

QWidget* Lc72131Page::Sheet() const { return f_.LC72131_TabSheet; }

// Every control that feeds the frames or the display writes its setting into the model as it
// changes, by the user or from code; the handlers that react to a change come after.
void Lc72131Page::KeepModelInStep() {
    Synthesizer& m = Model();
    connect(f_.Step_ComboBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { Model().SetStep(ItemAt<Step>(Steps, index)); });
    connect(f_.XTAL_RadioGroup, &RadioGroup::itemIndexChanged, this,
            [&m](int index) { m.crystal = ItemAt<Crystal>(Crystals, index); });
    connect(f_.XTAL_Edit, &QLineEdit::textChanged, this, [this] { Model().crystalKHz = RealOf(f_.XTAL_Edit); });
    QComboBox* const bo[] = {f_.BO1_ComboBox, f_.BO2_ComboBox, f_.BO3_ComboBox, f_.BO4_ComboBox};
    for (std::size_t pin = 0; pin < 4; ++pin) {
        connect(bo[pin], &QComboBox::currentIndexChanged, this, [&m, pin](int index) {
            m.bo[pin] = pin == 0 ? ItemAt<OutputPin>(Bo1Items, index) : ItemAt<OutputPin>(BoItems, index);
        });
    }
    QComboBox* const io[] = {f_.IO1_ComboBox, f_.IO2_ComboBox};
    for (std::size_t pin = 0; pin < 2; ++pin) {
        connect(io[pin], &QComboBox::currentIndexChanged, this,
                [&m, pin](int index) { m.io[pin] = ItemAt<IoPin>(IoItems, index); });
    }
    connect(f_.DOctrl_RadioGroup, &RadioGroup::itemIndexChanged, this,
            [&m](int index) { m.doFunction = ItemAt<DoFunction>(DoFunctions, index); });
    connect(f_.UL_RadioGroup, &RadioGroup::itemIndexChanged, this,
            [&m](int index) { m.unlockWidth = ItemAt<UnlockWidth>(UnlockWidths, index); });
    connect(f_.DZ_RadioGroup, &RadioGroup::itemIndexChanged, this,
            [&m](int index) { m.deadZone = ItemAt<DeadZone>(DeadZones, index); });
    connect(f_.GT_ComboBox, &QComboBox::currentIndexChanged, this,
            [&m](int index) { m.gateTime = ItemAt<GateTime>(GateTimes, index); });
    connect(f_.DeadLockClear_CheckBox, &QCheckBox::toggled, this, [&m](bool on) { m.deadlockClear = on; });
    connect(f_.IFS_CheckBox, &QCheckBox::toggled, this, [&m](bool on) { m.reducedSensitivity = on; });
}

// The form is the description of the page as it starts; the model takes it over once.
void Lc72131Page::ReadForm() {
    Synthesizer& m = Model();
    m.SetMode(ItemAt<Mode>(Modes, f_.Mode_RadioGroup->itemIndex()));
    if (f_.Step_ComboBox->currentIndex() >= 0) {
        m.SetStep(ItemAt<Step>(Steps, f_.Step_ComboBox->currentIndex()));
    }
    m.crystal = ItemAt<Crystal>(Crystals, f_.XTAL_RadioGroup->itemIndex());
    m.crystalKHz = RealOf(f_.XTAL_Edit);
    m.useCrystal = f_.Use_XTAL_Freq_CheckBox->isChecked();
    int32_t intermediate = 0;
    m.tuner.intermediateKHz = TryStrToInt(IfFieldText(f_.IF_MaskEdit), intermediate) ? std::optional(intermediate)
                                                                                     : std::nullopt;
    m.tuner.useIf = f_.UseIF_CheckBox->isChecked();
    m.doFunction = ItemAt<DoFunction>(DoFunctions, f_.DOctrl_RadioGroup->itemIndex());
    m.unlockWidth = ItemAt<UnlockWidth>(UnlockWidths, f_.UL_RadioGroup->itemIndex());
    m.deadZone = ItemAt<DeadZone>(DeadZones, f_.DZ_RadioGroup->itemIndex());
    m.deadlockClear = f_.DeadLockClear_CheckBox->isChecked();
    m.reducedSensitivity = f_.IFS_CheckBox->isChecked();
    m.options.ifCounter = f_.ActivateIFC_CheckBox->isChecked();
    m.options.autoSend = f_.AutoSend_CheckBox->isChecked();
    m.options.monitor = f_.MonitorOn_CheckBox->isChecked();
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
    Synthesizer& m = Model();
    const Mode mode = ItemAt<Mode>(Modes, f_.Mode_RadioGroup->itemIndex());
    if (Of(Modes, mode).halvedDivider) {
        SetCaption(f_.Div_Label, tr("Делитель (1/2)"));
        f_.Div_Label->move(f_.Divider_Edit->x() - 6, f_.Div_Label->y());
    } else {
        SetCaption(f_.Div_Label, tr("Делитель"));
        f_.Div_Label->move(f_.Divider_Edit->x() + 6, f_.Div_Label->y());
    }
    m.SetMode(mode);  // the new limits; a divider outside them is clamped without a word
    SetCaption(f_.DivMin_Label, Q(FormatUnsigned(m.tuner.limits.divMin)));
    SetCaption(f_.DivMax_Label, Q(FormatUnsigned(m.tuner.limits.divMax)));
    RecalcFrequencies();
}

// Every input is converted before the first field is written, so a failed conversion leaves the
// display as it was. Each value is then taken to a double just before its field is written: a
// value that overflows stops the recompute with the fields before it written.
void Lc72131Page::RecalcFrequencies() {
    Synthesizer& m = Model();
    m.tuner.intermediateKHz = StrToInt(IfFieldText(f_.IF_MaskEdit));
    m.SetStep(ItemAt<Step>(Steps, f_.Step_ComboBox->currentIndex()));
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

void Lc72131Page::Use_XTAL_Freq_CheckBoxClick() {
    const bool on = f_.Use_XTAL_Freq_CheckBox->isChecked();
    Model().useCrystal = on;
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
    f_.GT_Label->setEnabled(on);
    f_.GT_ComboBox->setEnabled(on);
    f_.IFS_CheckBox->setEnabled(on);
    f_.IFC_Result_Label1->setEnabled(on);
    f_.IFC_Result_Label2->setVisible(on);
    f_.IFC_Freq_Label1->setEnabled(on);
    f_.IFC_Freq_Label2->setVisible(on);
    f_.IFC_Freq_Label3->setEnabled(on);
    const bool autoSend = Model().options.IfCounterSwitched(on);
    SetChecked(f_.AutoSend_CheckBox, autoSend);
    // Set, then locked; restored, then unlocked.
    f_.AutoSend_CheckBox->setEnabled(!on);
}

void Lc72131Page::AutoSend_CheckBoxClick() {
    const bool on = f_.AutoSend_CheckBox->isChecked();
    // Monitoring is locked before it is forced on, and unlocked before it is restored.
    for (QWidget* w : std::initializer_list<QWidget*>{f_.Send_BitBtn, f_.M_Label1, f_.M_Label2, f_.M_Label3,
                                                      f_.MonitorOn_CheckBox}) {
        w->setEnabled(!on);
    }
    SetChecked(f_.MonitorOn_CheckBox, Model().options.AutoSendSwitched(on));
}

void Lc72131Page::MonitorOn_CheckBoxClick() {
    const bool on = f_.MonitorOn_CheckBox->isChecked();
    Model().options.MonitorSwitched(on);
    for (QWidget* w : std::initializer_list<QWidget*>{f_.UpdInfo_Label, f_.IO1_CheckBox, f_.IO2_CheckBox,
                                                      f_.PLL_CheckBox, f_.DO_CheckBox}) {
        w->setEnabled(on);
    }
    f_.Status_Label->setVisible(false);  // the next read shows it again if the chip asks for it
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
    Synthesizer& m = Model();
    m.gateTime = ItemAt<GateTime>(GateTimes, f_.GT_ComboBox->currentIndex());
    SetCaption(f_.IFC_Result_Label2, Q(FormatUnsigned(m.status.ifCount)));
    SetCaption(f_.IFC_Freq_Label2, Q(FormatUnsigned(m.MeasuredIfKHz())));
}

void Lc72131Page::DoSampled() { f_.DO_CheckBox->setChecked(Model().doPin); }

// The settings as the user would make them, control by control, so that every handler and interlock
// runs as it does for a click: the mode and step first (they bound the divider), then the crystal and
// the IF, the divider, the entry, the pins and the rest, and the three options from the bottom up.
void Lc72131Page::LoadSettings(const settings::KeyValues& values) {
    const PageSettings p = std::get<PageSettings>(ReadSettings(values));
    f_.Mode_RadioGroup->setItemIndex(static_cast<int>(p.mode));
    f_.Step_ComboBox->setCurrentIndex(static_cast<int>(p.step));
    Step_ComboBoxChange();
    f_.XTAL_RadioGroup->setItemIndex(static_cast<int>(p.crystal));
    f_.XTAL_Edit->setText(Q(FormatGeneral(p.crystalKHz)));
    SetChecked(f_.Use_XTAL_Freq_CheckBox, p.crystalCorrection);
    f_.IF_MaskEdit->setText(QString::number(p.ifKHz));
    SetChecked(f_.UseIF_CheckBox, p.useIf);
    Model().tuner.EnterDivider(p.divider);
    QRadioButton* const entries[] = {f_.InputMode_RadioButton1, f_.InputMode_RadioButton2, f_.InputMode_RadioButton3};
    RaiseFromCode([&] { entries[static_cast<int>(p.entry)]->setChecked(true); });
    QComboBox* const bo[] = {f_.BO1_ComboBox, f_.BO2_ComboBox, f_.BO3_ComboBox, f_.BO4_ComboBox};
    for (std::size_t pin = 0; pin < 4; ++pin) {
        bo[pin]->setCurrentIndex(static_cast<int>(p.bo[pin]));
    }
    f_.IO1_ComboBox->setCurrentIndex(static_cast<int>(p.io[0]));
    f_.IO2_ComboBox->setCurrentIndex(static_cast<int>(p.io[1]));
    f_.DOctrl_RadioGroup->setItemIndex(static_cast<int>(p.doFunction));
    f_.UL_RadioGroup->setItemIndex(static_cast<int>(p.unlockWidth));
    f_.DZ_RadioGroup->setItemIndex(static_cast<int>(p.deadZone));
    f_.DeadLockClear_CheckBox->setChecked(p.deadlockClear);
    f_.GT_ComboBox->setCurrentIndex(static_cast<int>(p.gateTime));
    f_.IFS_CheckBox->setChecked(p.reducedSensitivity);
    for (const auto& [box, on] : {std::pair{f_.MonitorOn_CheckBox, p.monitoring},
                                  std::pair{f_.AutoSend_CheckBox, p.continuousSending},
                                  std::pair{f_.ActivateIFC_CheckBox, p.ifCounter}}) {
        if (box->isEnabled()) {
            SetChecked(box, on);
        }
    }
    RecalcFrequencies();
}
