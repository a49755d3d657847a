#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTest>
#include <QTimer>
#include <memory>
#include <utility>
#include <vector>

#include "app/main_form.h"
#include "app/message_box.h"
#include "bus/lpt_port.h"
#include "recording_port.h"
#include "ui_main_form.h"

// A window on the offscreen platform with the boxes replaced by recorders.
class FormFixture : public ::testing::Test {
protected:
    void SetUp() override {
        InstallPortIo(port);
        SetMessagePresenter([this](int32_t kind, const QString& text) { messages.emplace_back(kind, text); });
        SetErrorPresenter([this](const QString& text) { errors.push_back(text); });
        form = std::make_unique<TMainForm>();
        form->Timer1->stop();  // tests drive ticks themselves
    }

    void TearDown() override {
        form.reset();
        SetMessagePresenter({});
        SetErrorPresenter({});
    }

    void ShowActive() {
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    Ui::MainForm& f() { return form->ui(); }

    RecordingPort port;
    std::vector<std::pair<int32_t, QString>> messages;
    std::vector<QString> errors;
    std::unique_ptr<TMainForm> form;
};
