#include "app/port_setup.h"

#include <cerrno>
#include <cstring>

#include "bus/absent_port.h"
#include "bus/ppdev_port.h"
#include "lc72131/simulated_chip.h"

namespace {

QString CureFor(int error) {
    switch (error) {
        case ENOENT:
            return QStringLiteral("Загрузите модули ядра parport_pc и ppdev:\n    sudo modprobe parport_pc ppdev");
        case EACCES:
        case EPERM:
            return QStringLiteral(
                "Добавьте пользователя в группу lp и войдите в систему заново:\n    sudo usermod -aG lp $USER");
        case ENXIO:
        case ENODEV:
            return QStringLiteral(
                "Порта с таким адресом нет, или его занял драйвер принтера lp; выгрузить его:\n    sudo rmmod lp");
        case EINTR:
        case EBUSY:
            return QStringLiteral("Порт занят другим драйвером или программой (например, драйвером принтера lp).");
        default:
            return QString();
    }
}

}  // namespace

QString PortWarningText(const QString& device, int error) {
    QString text = QStringLiteral("Не удалось открыть параллельный порт %1:\n%2.")
                       .arg(device, QString::fromLocal8Bit(std::strerror(error)));
    const QString cure = CureFor(error);
    if (!cure.isEmpty()) {
        text += QStringLiteral("\n\n") + cure;
    }
    text += QStringLiteral(
        "\n\nПрограмма работает без порта: данные никуда не передаются, а читаются одни единицы.\n"
        "Попробовать программу без оборудования можно на встроенной модели микросхемы:\n    lptsynth --simulate");
    return text;
}

PortChoice OpenPort(bool simulate, const QString& device) {
    PortChoice choice;
    if (simulate) {
        choice.port = std::make_unique<SimulatedChip>();
        return choice;
    }
    PpdevPort::OpenResult opened = PpdevPort::Open(device.toStdString());
    if (opened.port) {
        choice.port = std::move(opened.port);
    } else {
        choice.port = std::make_unique<AbsentPort>();
        choice.warning = PortWarningText(device, opened.error);
    }
    return choice;
}
