#pragma once

// What the window asks of every chip page, so that it needs to know no chip: the page's tab, the
// chip it drives, what the 100 ms tick does while the page is in front, and showing a tuning that
// was changed from elsewhere. A page is a view: its widgets show the chip's model.

#include <QString>
#include <functional>

#include "bus/serial_bus.h"
#include "operation/chip_driver.h"

class PanelStatusBar;
class QWidget;

// Where a page's bus work goes: the window's port with the settings page's wiring and the bus
// timing, taken anew for every transfer.
using PortLink = std::function<SerialBus()>;

class ChipPage {
public:
    virtual ~ChipPage() = default;

    virtual QWidget* Sheet() const = 0;
    virtual ChipDriver& Driver() = 0;
    // What the page's bus work shows as it goes (the status bar's "Запись", say).
    virtual ChipActivity& Activity() = 0;
    // "Передать!": the chip's frames, once.
    virtual void Send() = 0;
    // One tick of the 100 ms cycle with this page in front.
    virtual void Tick() = 0;
    // The model's tuning was changed from outside the page (a remote program): show it as the
    // page's own recompute does.
    virtual void ShowTuning() = 0;
    // Every control and field from the chip's model, as it is now (after the settings file set it, say);
    // no handler is raised.
    virtual void Show() = 0;
    // The port is a simulated chip of another kind (its name, "LC72131"): what this page sends
    // reaches no chip. A page that can say so does, once.
    virtual void ChipNotOnPort(const QString& /*simulatedChip*/) {}
};

// What every page's bus work shows in the status bar: "Чтение", "Запись" and the sending mode.
class StatusBarActivity : public ChipActivity {
public:
    explicit StatusBarActivity(PanelStatusBar& bar);

    void SendingMode(SendingModeText text) override;
    void Writing() override;
    void Reading() override;

private:
    PanelStatusBar& bar_;
    // Translated once: a scan writes and reads thousands of times a second.
    QString writing_, reading_, continuous_, onDemand_;
};
