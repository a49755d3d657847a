#include "ports/adapter_warning.h"

#include "i18n/translate.h"
#include <cstring>

std::string WithoutDeviceNotice() {
    return "\n\n" +
           i18n::Tr("ports", "Программа работает без порта: данные никуда не передаются, а читаются одни единицы.\n"
                             "Попробовать программу без оборудования можно на встроенной модели микросхемы:") +
           "\n    lptsynth --simulate";
}

std::string FaultNotice(const std::string& deviceStopped, const std::string& what, int error) {
    return deviceStopped + " (" + what + "):\n" + SystemErrorText(error) + ".\n\n" +
           i18n::Tr("ports", "Программа продолжает работу без порта: данные никуда не передаются, а читаются одни "
                             "единицы.\nРаз в секунду она пробует открыть устройство снова и, когда оно вернётся, "
                             "снова с ним работает.");
}

std::string SystemErrorText(int error) { return i18n::SystemErrorText(error); }
