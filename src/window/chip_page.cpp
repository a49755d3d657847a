#include "window/chip_page.h"

#include <QCoreApplication>

#include "widgets/status_bar.h"

namespace {

QString Translated(SendingModeText text) {
    const std::string shown(SendingModeString(text));
    return QCoreApplication::translate("cycle", shown.c_str());
}

}  // namespace

StatusBarActivity::StatusBarActivity(PanelStatusBar& bar)
    : bar_(bar),
      writing_(QCoreApplication::translate("StatusBarActivity", "Запись")),
      reading_(QCoreApplication::translate("StatusBarActivity", "Чтение")),
      continuous_(Translated(SendingModeText::Continuous)),
      onDemand_(Translated(SendingModeText::OnDemand)) {}

void StatusBarActivity::SendingMode(SendingModeText text) {
    switch (text) {
        case SendingModeText::Continuous: bar_.setPanelText(2, continuous_); break;
        case SendingModeText::OnDemand: bar_.setPanelText(2, onDemand_); break;
        case SendingModeText::None: break;
    }
}

void StatusBarActivity::Writing() { bar_.setPanelText(1, writing_); }

void StatusBarActivity::Reading() { bar_.setPanelText(0, reading_); }
