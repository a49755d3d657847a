#include "service/port_watch.h"

#include <utility>

PortWatch::PortWatch(PortConnection& connection, QObject* parent, QString description, FaultText faultText,
                     Show caption, Show warning)
    : QObject(parent),
      connection_(connection),
      description_(std::move(description)),
      faultText_(std::move(faultText)),
      caption_(std::move(caption)),
      warning_(std::move(warning)) {
    retry_.setInterval(std::chrono::milliseconds(PortConnection::RetryInterval));
    connect(&retry_, &QTimer::timeout, this, [this] { connection_.TryReconnect(); });
    // The events come from inside a transfer: whatever they show waits until the transfer is over.
    connection_.SetListener([this](PortConnection::Event event) {
        QMetaObject::invokeMethod(
            this, [this, event] { event == PortConnection::Event::Lost ? Lost() : Back(); }, Qt::QueuedConnection);
    });
    caption_(Caption());
}

PortWatch::~PortWatch() { connection_.SetListener({}); }

QString PortWatch::Caption() const {
    switch (connection_.GetState()) {
        case PortConnection::State::Connected: return description_;
        case PortConnection::State::NotConnected: return tr("порт не подключён");
        case PortConnection::State::Lost: return tr("%1: нет связи").arg(description_);
    }
    return description_;
}

void PortWatch::Lost() {
    caption_(Caption());
    retry_.start();
    if (!warningOpen_) {
        ShowLostWarning();
    }
}

void PortWatch::Back() {
    retry_.stop();
    caption_(Caption());
}

// One warning at a time: a port that comes back and fails again while a box is open only changes
// the caption.
void PortWatch::ShowLostWarning() {
    const PortFault& fault = connection_.LastFault();
    const QString text = faultText_ ? QString::fromStdString(faultText_(fault))
                                    : tr("Связь с портом %1 потеряна: %2.")
                                          .arg(description_, QString::fromStdString(fault.what));
    warningOpen_ = true;
    warning_(text);
    warningOpen_ = false;
}
