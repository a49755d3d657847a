#include "app/main_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include "widgets/event_guard.h"
#include "widgets/focus_exit.h"
#include "widgets/glyphs.h"
#include "widgets/key_release.h"
#include "app/lm7001_page.h"
#include "widgets/message_box.h"
#include "app/tab_order.h"
#include "app/window_looks.h"
#include "bus/lpt_port.h"
#include "bus/bus_script.h"
#include "bus/serial_bus.h"
#include "tuning/number_text.h"
#include "ui_main_form.h"

namespace {

// The window's font and style are the application's before the window itself exists: a widget that
// already stands when the application font changes would pass the change on to every control later
// built in it, and each control would lay itself out once more.
QWidget* WithWindowLooksPrepared(QWidget* parent) {
    PrepareWindowLooks();
    return parent;
}

}  // namespace

TMainForm::TMainForm(QWidget* parent)
    : QWidget(WithWindowLooksPrepared(parent)), ui_(std::make_unique<Ui::MainForm>()) {
    // Built from the form description; no handler is connected yet, so none runs while it is applied.
    ui_->setupUi(this);
    title_ = windowTitle();
    ApplyLooks();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer1->setTimerType(Qt::PreciseTimer);  // a coarse timer may fire up to 5 % early

    ConnectHandlers();
    StartUp();
    lm7001_ = new Lm7001Page(*this, *ui_);
    Timer1->start();  // ticks arrive once the event loop runs
}

// Focus moves while the controls are torn down; no handler may run on a half-destroyed window.
TMainForm::~TMainForm() {
    disconnect(qApp, nullptr, this, nullptr);
    // The page control's own handlers must not run on it while it is torn down (a popup that
    // closes with the window moves the focus).
    disconnect(qApp, nullptr, ui_->PageControl, nullptr);
    disconnect(ui_->PageControl, &QTabWidget::currentChanged, ui_->PageControl, nullptr);
    qDeleteAll(findChildren<FocusWatch*>());
}

void TMainForm::ApplyLooks() {
    ApplyWindowLooks(*this, *ui_);
    ui_->DivUp_SpeedButton->setProperty("Tag", 1);
    ui_->DivDown_SpeedButton->setProperty("Tag", -1);
    ApplyTabOrder(*ui_);
}

void TMainForm::ConnectHandlers() {
    Ui::MainForm& f = *ui_;
    FocusWatch::OnExit(f.LPTLines_GroupBox, [this] { LPTLines_GroupBoxExit(); });

    // Tuning.
    connect(f.Mode_RadioGroup, &RadioGroup::itemIndexChanged, this, Guarded([this](int) { Mode_RadioGroupClick(); }));
    connect(f.Step_ComboBox, &QComboBox::activated, this, Guarded([this](int) { Step_ComboBoxChange(); }));
    FocusWatch::OnEnter(f.LC72131_TabSheet, [this] { LC72131_TabSheetEnter(); });
    FocusWatch::EnterPagesOnSwitch(f.PageControl);
    connect(f.Use_XTAL_Freq_CheckBox, &QCheckBox::toggled, this, Guarded([this](bool) { Use_XTAL_Freq_CheckBoxClick(); }));
    FocusWatch::OnExit(f.XTAL_Edit, [this] { XTAL_EditExit(); });
    FocusWatch::OnExit(f.Divider_Edit, [this] { Divider_EditExit(); });
    FocusWatch::OnExit(f.Freq_Edit, [this] { Freq_EditExit(); });
    FocusWatch::OnExit(f.RXFreq_Edit, [this] { RXFreq_EditExit(); });
    auto* keys = new KeyReleaseFilter(this, [this](QObject* field, uint16_t code) { Div_OnKeyUp(field, code); });
    for (QLineEdit* entry : {f.Divider_Edit, f.Freq_Edit, f.RXFreq_Edit}) {
        keys->Watch(entry);
    }
    for (QToolButton* arrow : {f.DivUp_SpeedButton, f.DivDown_SpeedButton}) {
        connect(arrow, &QToolButton::clicked, this, Guarded([this, arrow](bool) { Div_ButtonClick(arrow); }));
    }
    for (QRadioButton* mode : {f.InputMode_RadioButton1, f.InputMode_RadioButton2, f.InputMode_RadioButton3}) {
        connect(mode, &QRadioButton::toggled, this, Guarded([this](bool checked) {
                    if (checked) {
                        InputMode_RadioButtonClick();
                    }
                }));
    }
    connect(f.UseIF_CheckBox, &QCheckBox::toggled, this, Guarded([this](bool) { UseIF_CheckBoxClick(); }));

    // Chip.
    connect(f.Send_BitBtn, &QPushButton::clicked, this, Guarded([this](bool) { Send_BitBtnClick(); }));

    // Operation.
    connect(Timer1, &QTimer::timeout, this, [this] { RunGuarded([this] { Timer1Timer(); }); });
    connect(f.ActivateIFC_CheckBox, &QCheckBox::toggled, this, Guarded([this](bool) { ActivateIFC_CheckBoxClick(); }));
    connect(f.AutoSend_CheckBox, &QCheckBox::toggled, this, Guarded([this](bool) { AutoSend_CheckBoxClick(); }));
    connect(f.MonitorOn_CheckBox, &QCheckBox::toggled, this, Guarded([this](bool) { MonitorOn_CheckBoxClick(); }));

    f.PageControl->tabBar()->installEventFilter(this);
    f.PageControl->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
        if (FocusWatch::Contains(ui_->LPTLines_GroupBox, now)) {
            lastFocusInLptLines_ = now;
        }
    });
}

void TMainForm::ShowConnection(const QString& where) {
    setWindowTitle(where.isEmpty() ? title_ : title_ + QStringLiteral(" — ") + where);
}

// Constructor steps after the window is built: the bus lines to their idle levels first, one
// setting each and no delays.
void TMainForm::StartUp() {
    Ui::MainForm& f = *ui_;
    SerialBus(InstalledPortIo(), CurrentBusLines(), busTiming_).Run(IdleLevels());
    // Selections made here raise no change handler: Qt reports only the user's choices.
    for (QComboBox* pins : {f.BO1_ComboBox, f.BO2_ComboBox, f.BO3_ComboBox, f.BO4_ComboBox, f.IO1_ComboBox,
                            f.IO2_ComboBox}) {
        pins->setCurrentIndex(0);
    }
    f.Step_ComboBox->setCurrentIndex(4);  // "12,5"
    f.GT_ComboBox->setCurrentIndex(3);    // "64 ms"
    Divider = static_cast<uint32_t>(StrToInt(f.Divider_Edit->text().toStdString()));
    Mode_RadioGroupClick();
    AutoSend_CheckBoxClick();
}

void TMainForm::LPTLines_GroupBoxExit() {
    Ui::MainForm& f = *ui_;
    const int ce = f.CE_RadioGroup->itemIndex();
    const int cl = f.CL_RadioGroup->itemIndex();
    const int di = f.DI_RadioGroup->itemIndex();
    if (ce != cl && cl != di && di != ce) {
        return;
    }
    ShowMessageKind(1, QStringLiteral("Внимание!\nРазные линии не могут быть подключены к одному выводу порта!"));
    FocusLptLinesGroup();
}

// Puts the focus back into the port-line group. A page switch that got past the tab bar's check
// (the page control was already changing pages) is undone once it has finished.
void TMainForm::FocusLptLinesGroup() {
    Ui::MainForm& f = *ui_;
    if (f.PageControl->currentWidget() != f.Setup_TabSheet || !f.LPTLines_GroupBox->isVisible()) {
        QTimer::singleShot(0, this, [this] {
            ui_->PageControl->setCurrentWidget(ui_->Setup_TabSheet);
            FocusLptLinesGroup();
        });
        return;
    }
    QWidget* target = lastFocusInLptLines_;
    if (target == nullptr || !target->isEnabled()) {
        target = f.CE_RadioGroup->button(f.CE_RadioGroup->itemIndex());
    }
    if (target != nullptr) {
        target->setFocus(Qt::OtherFocusReason);
    }
}

namespace {

bool IsPageSwitchKey(const QKeyEvent& key) {
    const bool control = key.modifiers() & Qt::ControlModifier;
    return control && (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab || key.key() == Qt::Key_PageUp ||
                       key.key() == Qt::Key_PageDown);
}

}  // namespace

// A page switch, by a click on another tab or by Ctrl+Tab, first takes the focus out of the
// port-line group, as a page control does; if the group refuses to let it go, the page stays.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    QTabBar* tabs = ui_->PageControl->tabBar();
    bool switching = false;
    if (watched == tabs && event->type() == QEvent::MouseButtonPress) {
        const int index = tabs->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        switching = index >= 0 && index != tabs->currentIndex();
    } else if (watched == ui_->PageControl && event->type() == QEvent::KeyPress) {
        switching = IsPageSwitchKey(*static_cast<QKeyEvent*>(event));
    }
    if (switching && FocusWatch::Contains(ui_->LPTLines_GroupBox, QApplication::focusWidget())) {
        tabs->setFocus(Qt::TabFocusReason);
        if (FocusWatch::Contains(ui_->LPTLines_GroupBox, QApplication::focusWidget())) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMainForm::SetChecked(QCheckBox* box, bool checked) {
    RaiseFromCode([box, checked] { box->setChecked(checked); });
}

void TMainForm::SetCaption(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}
