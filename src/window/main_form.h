#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <optional>
#include <vector>

#include "window/chip_page.h"
#include "bus/serial_bus.h"
#include "lc72131/control_frames.h"
#include "lc72131/synthesizer.h"
#include "operation/chip_driver.h"
#include "operation/station.h"
#include "service/link.h"

class Bindings;
class Lc72131Page;
class Lm7001Page;
class PortConnection;
struct PortFault;
class QPushButton;
class QTimer;
class ScanWindow;
class Ticker;

namespace Ui {
class MainForm;
}

// The program's one window: the settings page with the wiring, one page per chip, the status bar and
// the 100 ms timer. The chips' settings live in their models; each page shows its chip's model, and
// the window's handlers of the LC72131 page are that page's. Handlers and operations are public so
// that tests can drive them.
class TMainForm : public QWidget {
    Q_OBJECT

    // The chips the program knows and the wiring, built before anything else: the fields below are
    // the LC72131 model's own.
    Station station_;
    lc72131::Synthesizer& lc72131_;
    Link link_;

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    Ui::MainForm& ui() { return *ui_; }
    QTimer* Timer1 = nullptr;

    // Tuning state: the divider as entered and sent, and its limits in the current mode.
    uint32_t& Divider;
    uint32_t& DivMin;
    uint32_t& DivMax;

    // Periodic cycle and option interlocks; zero at start and never reset.
    int32_t& SpinnerTick;
    int32_t& CounterPhase;
    bool& SavedAutoSend;
    bool& SavedMonitorOn;

    // Event handlers.
    void Timer1Timer();
    void UseIF_CheckBoxClick();
    void Mode_RadioGroupClick();
    void Divider_EditExit();
    void Div_ButtonClick(QObject* Sender);
    void Freq_EditExit();
    void Step_ComboBoxChange();
    void Div_OnKeyUp(QObject* Sender, uint16_t& Key);
    void Use_XTAL_Freq_CheckBoxClick();
    void XTAL_EditExit();
    void LC72131_TabSheetEnter();
    void RXFreq_EditExit();
    void InputMode_RadioButtonClick();
    void LPTLines_GroupBoxExit();
    void ActivateIFC_CheckBoxClick();
    void Send_BitBtnClick();
    void AutoSend_CheckBoxClick();
    void MonitorOn_CheckBoxClick();

    // Operations.
    void RecalcFrequencies();
    void SendControlData(uint8_t CounterStart);
    void ReadStatusData();

    // The wiring of the settings page, as a transfer takes it.
    BusLines CurrentBusLines() const { return station_.wiring; }
    lc72131::ControlSettings CurrentControlSettings() const { return lc72131_.Controls(); }
    // The window's port (the installed one) with the wiring and the bus timing, for one transfer.
    SerialBus Bus() { return link_.Bus(); }

    // The chips and the wiring, and the port they are driven on.
    Station& Chips() { return station_; }
    Link& PortLink() { return link_; }

    // One bus delay is 70000 loop iterations unless the user asks for microseconds (--bus-delay-us).
    void SetBusTiming(BusTiming timing) { link_.SetTiming(timing); }
    const BusTiming& CurrentBusTiming() const { return link_.Timing(); }
    void SetBusDelayCountForTesting(uint32_t count) { link_.SetTiming(BusTiming{count, 0}); }

    // The chip pages, in the order of the program's list of chips.
    const std::vector<ChipPage*>& Pages() const { return pages_; }
    // The page in front, or null while the settings page is.
    ChipPage* PageInFront() const;
    Lc72131Page& Lc72131() { return *lc72131Page_; }
    Lm7001Page& Lm7001();

    // Says after the title what the program is talking to: a device, the simulated chip, nothing.
    void ShowConnection(const QString& where);
    // The port's connection, which knows when the device failed; none on a bare port (tests).
    void SetConnection(const PortConnection* connection) { link_.SetConnection(connection); }
    const PortConnection* Connection() const { return link_.Connection(); }

    // While the band scan has the port, the 100 ms cycle leaves it alone, the pages take no input
    // (so nothing else sends) and remote tuning is refused.
    bool PortLentToScan() const { return link_.Lent(); }
    // "Обзор диапазона…" of the LC72131 page: the scan window, made when first opened.
    void OpenScanWindow();
    ScanWindow* Scan() const { return scan_; }
    QPushButton* ScanButton() const { return scanButton_; }

    // The settings file's sections of what the window holds now, with the page in front.
    SettingsSections SaveSettings();
    // Sets the chips' models and the wiring from sections already checked, as a run without a window
    // does, then shows them and puts the saved page in front.
    void LoadSettings(const SettingsSections& sections);
    // The wiring and every page from the models, as they are now.
    void Show();
    // Puts the page of the named chip in front, or the settings page.
    void ShowPage(std::string_view name);
    // Puts the named chip's page in front for this run only: the settings keep the page that was in
    // front until the user changes the page.
    void PutInFrontForThisRun(std::string_view name);
    // The port is this simulated chip: the pages of the other chips say so at their first send.
    void SetSimulatedChip(std::string_view name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyLooks();
    void ConnectHandlers();
    void BuildPages();
    void StartUp();
    void FocusLptLinesGroup();
    void AddScanButton();
    void PortLent(bool lent);
    void Tick();

    std::unique_ptr<Ui::MainForm> ui_;
    QPointer<QWidget> lastFocusInLptLines_;
    std::vector<ChipPage*> pages_;
    Lc72131Page* lc72131Page_ = nullptr;
    QString title_;
    QPushButton* scanButton_ = nullptr;
    ScanWindow* scan_ = nullptr;
    Ticker* ticker_ = nullptr;
    Bindings* wiring_ = nullptr;
    std::optional<std::string> keptPage_;  // the page the settings keep while another is in front for the run
};
