#pragma once

// The window built on a port the caller owns: the port is installed first, the window's timer is
// stopped (the caller drives the ticks), and the window is destroyed before the port is uninstalled.

#include <QTimer>
#include <memory>

#include "window/main_form.h"
#include "bus/lpt_port.h"

class WindowOnPort {
public:
    explicit WindowOnPort(PortIo& port) : installed_(port), form(std::make_unique<TMainForm>()) { form->Timer1->stop(); }
    ~WindowOnPort() { form.reset(); }
    WindowOnPort(const WindowOnPort&) = delete;
    WindowOnPort& operator=(const WindowOnPort&) = delete;

private:
    ScopedPortIo installed_;

public:
    std::unique_ptr<TMainForm> form;
};
