#include "window/main_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include "service/chips.h"
#include "service/ticker.h"
#include "window/bindings.h"
#include "window/page_factory.h"
#include "window/lc72131_page.h"
#include "window/lm7001_page.h"
#include "window/scan/scan_window.h"
#include "window/tab_order.h"
#include "window/tuning_entry.h"
#include "window/window_looks.h"
#include "bus/bus_script.h"
#include "bus/lpt_port.h"
#include "bus/serial_bus.h"
#include "lc72131/driver.h"
#include "tuning/number_text.h"
#include "ui_main_form.h"
#include "widgets/event_guard.h"
#include "widgets/focus_exit.h"
#include "widgets/message_box.h"
#include "widgets/radio_group.h"
#include "widgets/status_bar.h"
#include "widgets/whats_this_key.h"

namespace {

// The window's font and style are the application's before the window itself exists: a widget that
// already stands when the application font changes would pass the change on to every control later
// built in it, and each control would lay itself out once more.
QWidget* WithWindowLooksPrepared(QWidget* parent) {
    PrepareWindowLooks();
    return parent;
}

lc72131::Synthesizer& Lc72131Model(const Station& station) {
    if (auto* lc72131 = dynamic_cast<lc72131::Driver*>(station.Find("lc72131"))) {
        return lc72131->Model();
    }
    throw std::logic_error("the window needs the LC72131 among the chips");
}

}  // namespace

TMainForm::TMainForm(QWidget* parent)
    : QWidget(WithWindowLooksPrepared(parent)),
      station_(MakeChipDrivers()),
      lc72131_(Lc72131Model(station_)),
      link_(nullptr, station_.wiring),
      Divider(lc72131_.tuner.divider),
      DivMin(lc72131_.tuner.limits.divMin),
      DivMax(lc72131_.tuner.limits.divMax),
      SpinnerTick(lc72131_.spinnerTick),
      CounterPhase(lc72131_.counterPhase),
      SavedAutoSend(lc72131_.options.savedAutoSend),
      SavedMonitorOn(lc72131_.options.savedMonitorOn),
      ui_(std::make_unique<Ui::MainForm>()) {
    // Built from the form description; no handler is connected yet, so none runs while it is applied.
    ui_->setupUi(this);
    title_ = windowTitle();
    ApplyLooks();

    ticker_ = new Ticker(link_, [this] { Tick(); }, this);
    ticker_->SetGuard(RunGuarded);
    Timer1 = ticker_->Timer();
    Timer1->setObjectName(QStringLiteral("Timer1"));

    ConnectHandlers();
    ExplainFocusOnF1(*this);
    BuildPages();
    AddScanButton();
    StartUp();
    Timer1->start();  // ticks arrive once the event loop runs
}

// Focus moves while the controls are torn down; no handler may run on a half-destroyed window.
TMainForm::~TMainForm() {
    delete scan_;  // its scan puts the LC72131 model back: before the model goes
    disconnect(qApp, nullptr, this, nullptr);
    // The page control's own handlers must not run on it while it is torn down (a popup that
    // closes with the window moves the focus).
    disconnect(qApp, nullptr, ui_->PageControl, nullptr);
    disconnect(ui_->PageControl, &QTabWidget::currentChanged, ui_->PageControl, nullptr);
    qDeleteAll(findChildren<FocusWatch*>());
    // The pages go before the chips' models they show.
    for (ChipPage* page : pages_) {
        delete dynamic_cast<QObject*>(page);
    }
}

void TMainForm::ApplyLooks() {
    ApplyWindowLooks(*this, *ui_);
    ApplyTabOrder(*ui_);
}

void TMainForm::ConnectHandlers() {
    Ui::MainForm& f = *ui_;
    FocusWatch::OnExit(f.LPTLines_GroupBox, [this] { LPTLines_GroupBoxExit(); });
    // The wiring as the settings page shows it; every transfer takes it anew.
    wiring_ = new Bindings(this);
    RadioGroup* const lines[] = {f.CE_RadioGroup, f.CL_RadioGroup, f.DI_RadioGroup, f.DO_RadioGroup};
    BusLines& wiring = station_.wiring;
    int32_t* const fields[] = {&wiring.ce, &wiring.cl, &wiring.di, &wiring.doIndex};
    for (std::size_t i = 0; i < 4; ++i) {
        wiring_->Index(lines[i], [field = fields[i]] { return *field; }, [field = fields[i]](int index) { *field = index; });
    }
    connect(&link_, &Link::LentChanged, this, &TMainForm::PortLent);
    // Remote programs and the cycle work on the chip whose page is in front (the first while the
    // settings page is).
    connect(f.PageControl, &QTabWidget::currentChanged, this, [this] {
        keptPage_.reset();
        const ChipPage* front = PageInFront();
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            if (pages_[i] == front || (front == nullptr && i == 0)) {
                station_.SetFront(i);
                return;
            }
        }
    });
    f.PageControl->tabBar()->installEventFilter(this);
    f.PageControl->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
        if (FocusWatch::Contains(ui_->LPTLines_GroupBox, now)) {
            lastFocusInLptLines_ = now;
        }
    });
}

// The scan is the LC72131's: its button stands in the free corner of the tab row while that page is
// in front, so that no control of the page moves.
void TMainForm::AddScanButton() {
    QTabWidget* pages = ui_->PageControl;
    scanButton_ = new QPushButton(tr("Обзор диапазона…"), pages);
    scanButton_->setObjectName(QStringLiteral("Scan_Button"));
    scanButton_->setWhatsThis(tr("Обзор диапазона: окно, в котором микросхема проходит диапазон по шагам, на каждом шаге "
                                 "измеряется ПЧ, и находятся станции и диапазон захвата ФАПЧ."));
    scanButton_->setFixedHeight(pages->tabBar()->sizeHint().height() - 2);
    // Qt's own hint leaves the text no margin in some styles; the button keeps one on each side.
    const int margin = scanButton_->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, scanButton_);
    scanButton_->setMinimumWidth(scanButton_->fontMetrics().horizontalAdvance(scanButton_->text()) + 2 * margin + 4);
    pages->setCornerWidget(scanButton_, Qt::TopRightCorner);
    connect(scanButton_, &QPushButton::clicked, this, [this] { RunGuarded([this] { OpenScanWindow(); }); });
    const auto showWithItsPage = [this, pages](int index) {
        scanButton_->setVisible(pages->widget(index) == ui_->LC72131_TabSheet);
    };
    connect(pages, &QTabWidget::currentChanged, scanButton_, showWithItsPage);
    showWithItsPage(pages->currentIndex());
}

void TMainForm::OpenScanWindow() {
    if (scan_ == nullptr) {
        scan_ = new ScanWindow(this, *lc72131Page_, lc72131Page_->Chip(), link_);
    }
    if (!scan_->isVisible() && scan_->Run() == nullptr) {
        scan_->FillDefaults();
    } else if (!link_.Lent()) {
        scan_->ShowAxis();
    }
    scan_->show();
    scan_->raise();
    scan_->activateWindow();
}

// While the band scan has the port the pages take no input, so that nothing else sends.
void TMainForm::PortLent(bool lent) {
    for (QWidget* sheet : {ui_->LC72131_TabSheet, ui_->LM7001_TabSheet, ui_->Setup_TabSheet}) {
        sheet->setEnabled(!lent);
    }
    scanButton_->setEnabled(!lent);
}

void TMainForm::ShowConnection(const QString& where) {
    setWindowTitle(where.isEmpty() ? title_ : title_ + QStringLiteral(" — ") + where);
}

// One page per chip, each driving its own model on the window's port.
void TMainForm::BuildPages() {
    for (const std::unique_ptr<ChipDriver>& chip : station_.Chips()) {
        ChipPage* page = MakePage(chip->Name(), this, *ui_, *chip, [this] { return Bus(); });
        pages_.push_back(page);
        if (auto* lc72131 = dynamic_cast<Lc72131Page*>(page)) {
            lc72131Page_ = lc72131;
        }
    }
    FocusWatch::EnterPagesOnSwitch(ui_->PageControl);
}

SettingsSections TMainForm::SaveSettings() {
    if (keptPage_) {
        return station_.SaveSettings(*keptPage_);
    }
    ChipPage* front = PageInFront();
    return station_.SaveSettings(front != nullptr ? front->Driver().Name() : Station::SettingsPage);
}

// The settings go to the models, as without a window; the window then shows them.
void TMainForm::LoadSettings(const SettingsSections& sections) {
    keptPage_.reset();
    station_.LoadSettings(sections);
    Show();
    if (const std::string page = Station::PageOf(sections); !page.empty()) {
        ShowPage(page);
    }
}

void TMainForm::Show() {
    wiring_->Show();
    for (ChipPage* page : pages_) {
        page->Show();
    }
}

void TMainForm::ShowPage(std::string_view name) {
    for (ChipPage* page : pages_) {
        if (page->Driver().Name() == name) {
            ui_->PageControl->setCurrentWidget(page->Sheet());
            return;
        }
    }
    ui_->PageControl->setCurrentWidget(ui_->Setup_TabSheet);
}

void TMainForm::PutInFrontForThisRun(std::string_view name) {
    ChipPage* front = PageInFront();
    std::string kept(front != nullptr ? front->Driver().Name() : Station::SettingsPage);
    ShowPage(name);
    keptPage_ = std::move(kept);  // after the switch, which forgets any page kept before
}

void TMainForm::SetSimulatedChip(std::string_view name) {
    for (ChipPage* page : pages_) {
        if (page->Driver().Name() != name) {
            page->ChipNotOnPort(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toUpper());
        }
    }
}

ChipPage* TMainForm::PageInFront() const {
    for (ChipPage* page : pages_) {
        if (page->Sheet() == ui_->PageControl->currentWidget()) {
            return page;
        }
    }
    return nullptr;
}

Lm7001Page& TMainForm::Lm7001() {
    for (ChipPage* page : pages_) {
        if (auto* lm7001 = dynamic_cast<Lm7001Page*>(page)) {
            return *lm7001;
        }
    }
    throw std::logic_error("no LM7001 page");
}

// Constructor steps after the window is built: the bus lines to their idle levels first, one
// setting each and no delays; then the pages show their models as they start (the pins' first items,
// the step "12,5", the gate "64 ms", the divider 1000), the mode's limits and the sending options.
void TMainForm::StartUp() {
    Bus().Run(IdleLevels());
    Show();
    Mode_RadioGroupClick();
    AutoSend_CheckBoxClick();
}

void TMainForm::Timer1Timer() { ticker_->Tick(); }

// One tick's work: the status bar tells what it did, with the page in front. A tick that does what
// the last one did (none, with every option off) repaints nothing.
void TMainForm::Tick() {
    PanelStatusBar& bar = *ui_->StatusBar;
    bar.BeginRound();
    // The round ends however the tick does: a failed transfer's box comes after the bar is right.
    struct EndRound {
        PanelStatusBar& bar;
        ~EndRound() { bar.EndRound(); }
    } end{bar};
    if (ChipPage* page = PageInFront()) {
        page->Tick();
    }
}

// The LC72131 page's handlers and operations are its page's.
void TMainForm::UseIF_CheckBoxClick() { lc72131Page_->Entry().IfOptionClick(); }
void TMainForm::Mode_RadioGroupClick() { lc72131Page_->Mode_RadioGroupClick(); }
void TMainForm::Divider_EditExit() { lc72131Page_->Entry().DividerExit(); }
void TMainForm::Div_ButtonClick(QObject* Sender) { lc72131Page_->Entry().ArrowClick(Sender); }
void TMainForm::Freq_EditExit() { lc72131Page_->Entry().VcoExit(); }
void TMainForm::Step_ComboBoxChange() { lc72131Page_->Step_ComboBoxChange(); }
void TMainForm::Div_OnKeyUp(QObject* /*Sender*/, uint16_t& Key) { lc72131Page_->Entry().KeyUp(Key); }
void TMainForm::Use_XTAL_Freq_CheckBoxClick() { lc72131Page_->Use_XTAL_Freq_CheckBoxClick(); }
void TMainForm::XTAL_EditExit() { lc72131Page_->XTAL_EditExit(); }
void TMainForm::LC72131_TabSheetEnter() { lc72131Page_->LC72131_TabSheetEnter(); }
void TMainForm::RXFreq_EditExit() { lc72131Page_->Entry().ReceptionExit(); }
void TMainForm::InputMode_RadioButtonClick() { lc72131Page_->Entry().InputModeClick(); }
void TMainForm::ActivateIFC_CheckBoxClick() { lc72131Page_->ActivateIFC_CheckBoxClick(); }
void TMainForm::Send_BitBtnClick() { lc72131Page_->Send_BitBtnClick(); }
void TMainForm::AutoSend_CheckBoxClick() { lc72131Page_->AutoSend_CheckBoxClick(); }
void TMainForm::MonitorOn_CheckBoxClick() { lc72131Page_->MonitorOn_CheckBoxClick(); }
void TMainForm::RecalcFrequencies() { lc72131Page_->RecalcFrequencies(); }
void TMainForm::SendControlData(uint8_t CounterStart) { lc72131Page_->SendControlData(CounterStart); }
void TMainForm::ReadStatusData() { lc72131Page_->ReadStatusData(); }

void TMainForm::LPTLines_GroupBoxExit() {
    const BusLines& w = station_.wiring;
    if (w.ce != w.cl && w.cl != w.di && w.di != w.ce) {
        return;
    }
    ShowMessageKind(1, tr("Внимание!\nРазные линии не могут быть подключены к одному выводу порта!"));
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
