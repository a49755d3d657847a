#include "app/chip_page.h"

#include "widgets/status_bar.h"

void StatusBarActivity::SendingMode(SendingModeText text) {
    if (text == SendingModeText::None) {
        return;
    }
    const std::string_view shown = SendingModeString(text);
    bar_.setPanelText(2, QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size())));
}

void StatusBarActivity::Writing() { bar_.setPanelText(1, QStringLiteral("Запись")); }

void StatusBarActivity::Reading() { bar_.setPanelText(0, QStringLiteral("Чтение")); }
