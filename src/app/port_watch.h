#pragma once

// Keeps the window told about its port. A port that fails shows one warning (ticks go on while it is
// open) and the caption says the port is lost; while it is away the device is tried again once a
// second, and when it is back the program uses it again and the caption says so.

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>

#include "ports/connection.h"

class TMainForm;

class PortWatch : public QObject {
    Q_OBJECT

public:
    using FaultText = std::function<std::string(const PortFault&)>;

    // `description` names the port in the caption; `faultText` words the warning of a failure.
    PortWatch(PortConnection& connection, TMainForm& window, QString description, FaultText faultText);
    ~PortWatch() override;

    // What the caption says for the connection's state.
    QString Caption() const;

private:
    void Lost();
    void Back();
    void ShowLostWarning();

    PortConnection& connection_;
    TMainForm& window_;
    QString description_;
    FaultText faultText_;
    QTimer retry_;
    bool boxOpen_ = false;
};
