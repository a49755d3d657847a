#pragma once

// The one fixture of the window tests: the window on the offscreen platform, built on a port the
// test owns, with the warning and error boxes recorded instead of shown.

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

#include "window/main_form.h"
#include "widgets/message_box.h"
#include "support/window_on_port.h"
#include "ui_main_form.h"

class WindowTest : public ::testing::Test {
protected:
    // Builds a fresh window on `port`, as after a program start.
    void BuildWindow(PortIo& port) {
        DestroyWindow();
        SetMessagePresenter([this](int32_t kind, const QString& text) { RecordMessage(kind, text); });
        SetErrorPresenter([this](const QString& text) { errors.push_back(text); });
        window_ = std::make_unique<WindowOnPort>(port);
        form = window_->form.get();
    }

    void DestroyWindow() {
        window_.reset();
        form = nullptr;
        SetMessagePresenter({});
        SetErrorPresenter({});
    }

    void TearDown() override { DestroyWindow(); }

    virtual void RecordMessage(int32_t kind, const QString& text) { messages.emplace_back(kind, text); }

    void ShowActive() {
        form->show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form, 60000));
    }

    Ui::MainForm& f() { return form->ui(); }

    std::vector<std::pair<int32_t, QString>> messages;
    std::vector<QString> errors;
    TMainForm* form = nullptr;

private:
    std::unique_ptr<WindowOnPort> window_;
};
