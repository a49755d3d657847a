#include "app/port_watch.h"

#include <utility>

#include "widgets/event_guard.h"
#include "app/main_form.h"
#include "widgets/message_box.h"

PortWatch::PortWatch(PortConnection& connection, TMainForm& window, QString description, FaultText faultText)
    : QObject(&window),
      connection_(connection),
      window_(window),
      description_(std::move(description)),
      faultText_(std::move(faultText)) {
    retry_.setInterval(std::chrono::milliseconds(PortConnection::RetryInterval));
    connect(&retry_, &QTimer::timeout, this, [this] { connection_.TryReconnect(); });
    // The events come from inside a transfer: whatever they show waits until the transfer is over.
    connection_.SetListener([this](PortConnection::Event event) {
        QMetaObject::invokeMethod(
            this, [this, event] { event == PortConnection::Event::Lost ? Lost() : Back(); }, Qt::QueuedConnection);
    });
    window_.ShowConnection(Caption());
}

PortWatch::~PortWatch() { connection_.SetListener({}); }

QString PortWatch::Caption() const {
    switch (connection_.GetState()) {
        case PortConnection::State::Connected: return description_;
        case PortConnection::State::NotConnected: return QStringLiteral("порт не подключён");
        case PortConnection::State::Lost: return description_ + QStringLiteral(": нет связи");
    }
    return description_;
}

void PortWatch::Lost() {
    window_.ShowConnection(Caption());
    retry_.start();
    if (!boxOpen_) {
        ShowLostWarning();
    }
}

void PortWatch::Back() {
    retry_.stop();
    window_.ShowConnection(Caption());
}

// One box at a time: a port that comes back and fails again while the box is open only changes the caption.
void PortWatch::ShowLostWarning() {
    const PortFault& fault = connection_.LastFault();
    const QString text = faultText_ ? QString::fromStdString(faultText_(fault))
                                    : QStringLiteral("Связь с портом %1 потеряна: %2.")
                                          .arg(description_, QString::fromStdString(fault.what));
    boxOpen_ = true;
    RunGuarded([&] { ShowMessageKind(1, text); });
    boxOpen_ = false;
}
