#pragma once

// Keeps whoever shows the program told about its port. A port that fails gives one warning (ticks go
// on while a box with it is open) and the caption says the port is lost; while it is away the device
// is tried again once a second, and when it is back the program uses it again and the caption says so.
// The window shows the warning in a box and the caption in its title; without a window both go to
// standard error.

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>

#include "ports/connection.h"

class PortWatch : public QObject {
    Q_OBJECT

public:
    using FaultText = std::function<std::string(const PortFault&)>;
    using Show = std::function<void(const QString&)>;

    // `description` names the port in the caption; `faultText` words the warning of a failure.
    PortWatch(PortConnection& connection, QObject* parent, QString description, FaultText faultText, Show caption,
              Show warning);
    ~PortWatch() override;

    // What the caption says for the connection's state.
    QString Caption() const;

private:
    void Lost();
    void Back();
    void ShowLostWarning();

    PortConnection& connection_;
    QString description_;
    FaultText faultText_;
    Show caption_;
    Show warning_;
    QTimer retry_;
    bool warningOpen_ = false;
};
