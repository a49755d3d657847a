#include "app/main_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include "app/event_guard.h"
#include "app/focus_exit.h"
#include "app/glyphs.h"
#include "app/message_box.h"
#include "app/window_looks.h"
#include "bus/lpt_port.h"
#include "ui_main_form.h"

TMainForm::TMainForm(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::MainForm>()), busDelayCount_(70000) {
    // Built from the form description; no handler is connected yet, so none runs while it is applied.
    ui_->setupUi(this);
    ApplyLooks();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);

    ConnectHandlers();
    StartUp();
    Timer1->start();  // ticks arrive once the event loop runs
}

TMainForm::~TMainForm() = default;

void TMainForm::ApplyLooks() {
    ApplyWindowLooks(*this, *ui_);
    ui_->DivUp_SpeedButton->setProperty("Tag", 1);
    ui_->DivDown_SpeedButton->setProperty("Tag", -1);
}

void TMainForm::ConnectHandlers() {
    Ui::MainForm& f = *ui_;
    FocusWatch::OnExit(f.LPTLines_GroupBox, [this] { LPTLines_GroupBoxExit(); });
    f.PageControl->tabBar()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
        if (FocusWatch::Contains(ui_->LPTLines_GroupBox, now)) {
            lastFocusInLptLines_ = now;
        }
    });
}

// Constructor steps after the window is built: the bus lines to their idle levels first.
void TMainForm::StartUp() {
    Ui::MainForm& f = *ui_;
    SetLptLine(f.CE_RadioGroup->itemIndex(), 0);
    SetLptLine(f.CL_RadioGroup->itemIndex(), 1);
    SetLptLine(f.DI_RadioGroup->itemIndex(), 0);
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

// Puts the focus back into the port-line group; a page switch that took it away is undone.
void TMainForm::FocusLptLinesGroup() {
    Ui::MainForm& f = *ui_;
    if (f.PageControl->currentWidget() != f.Setup_TabSheet) {
        f.PageControl->setCurrentWidget(f.Setup_TabSheet);
    }
    QWidget* target = lastFocusInLptLines_;
    if (target == nullptr || !target->isEnabled()) {
        target = f.CE_RadioGroup->button(f.CE_RadioGroup->itemIndex());
    }
    if (target != nullptr) {
        target->setFocus(Qt::OtherFocusReason);
    }
}

// A click on another page's tab first takes the focus out of the port-line group, as a page
// control does; if the group refuses to let it go, the page stays.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    QTabBar* tabs = ui_->PageControl->tabBar();
    if (watched == tabs && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int index = tabs->tabAt(mouse->position().toPoint());
        if (index >= 0 && index != tabs->currentIndex() &&
            FocusWatch::Contains(ui_->LPTLines_GroupBox, QApplication::focusWidget())) {
            tabs->setFocus(Qt::MouseFocusReason);
            if (FocusWatch::Contains(ui_->LPTLines_GroupBox, QApplication::focusWidget())) {
                return true;
            }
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
