#include <gtest/gtest.h>

#include <QCheckBox>
#include <stdexcept>
#include <vector>

#include "widgets/event_guard.h"
#include "widgets/message_box.h"

namespace {

class EventGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetErrorPresenter([this](const QString& text) { errors.push_back(text); });
    }
    void TearDown() override { SetErrorPresenter({}); }
    std::vector<QString> errors;
};

TEST_F(EventGuardTest, AnEscapingErrorIsShownAndTheCallReturns) {
    bool after = false;
    RunGuarded([&] {
        throw std::runtime_error("'abc' is not a valid integer value");
        after = true;  // never reached
    });
    EXPECT_FALSE(after);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "'abc' is not a valid integer value.");
}

// A handler raised by a state change made in code ends its caller too, as one chain of handlers.
TEST_F(EventGuardTest, ErrorOfAHandlerRaisedFromCodeEndsTheOuterHandler) {
    QCheckBox box;
    std::vector<std::string> ran;
    QObject::connect(&box, &QCheckBox::toggled, Guarded([&](bool) {
                         ran.push_back("inner");
                         throw std::runtime_error("inner failed");
                     }));
    RunGuarded([&] {
        ran.push_back("outer");
        RaiseFromCode([&] { box.setChecked(true); });
        ran.push_back("outer after the change");
    });
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "inner failed.");
    EXPECT_TRUE(box.isChecked());  // what was changed before the error stays changed

    // Nothing is left pending: the next chain runs to its end.
    RunGuarded([&] { ran.push_back("next"); });
    EXPECT_EQ(ran.back(), "next");
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(EventGuardTest, ErrorsThatAreNotStandardStillReachTheBox) {
    RunGuarded([] { throw 42; });
    ASSERT_EQ(errors.size(), 1u);
}

}  // namespace
