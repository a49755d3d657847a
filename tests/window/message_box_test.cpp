/*
 * Checks the message-box helpers: how a kind number maps to a box type and a title, that kind 0
 * takes the application title, that a presenter installed with SetMessagePresenter receives each
 * ShowMessageKind call's kind and text exactly as given, and how ErrorBoxText ends a message with
 * a point.
 */
#include <gtest/gtest.h>

#include "widgets/message_box.h"

namespace {

TEST(MessageBox, KindsGiveTheirBoxTypeAndTitle) {
    const struct {
        int32_t kind;
        MessageBoxType type;
        QString title;
    } cases[] = {
        {0, MessageBoxType::Custom, ApplicationTitle()},
        {1, MessageBoxType::Warning, "Warning"},
        {2, MessageBoxType::Error, "Error"},
        {3, MessageBoxType::Information, "Information"},
    };
    // Each failure message carries the kind, so a broken row is named in the output.
    for (const auto& c : cases) {
        EXPECT_EQ(MessageBoxTypeForKind(c.kind), c.type) << c.kind;
        EXPECT_EQ(MessageBoxTitleForKind(c.kind), c.title) << c.kind;
    }
    // Kinds 4 and -1 lie just outside the accepted 0 to 3, and both must make
    // MessageBoxTypeForKind throw std::out_of_range.
    EXPECT_THROW(MessageBoxTypeForKind(4), std::out_of_range);
    EXPECT_THROW(MessageBoxTypeForKind(-1), std::out_of_range);
}

TEST(MessageBox, ApplicationTitleIsTheExecutableName) {
    EXPECT_EQ(ApplicationTitle(), "test_window");
}

TEST(MessageBox, PresenterReceivesKindAndTextUnchanged) {
    std::vector<std::pair<int32_t, QString>> seen;
    SetMessagePresenter([&](int32_t kind, const QString& text) { seen.emplace_back(kind, text); });
    const QString text = "Внимание!\nРазные линии не могут быть подключены к одному выводу порта!";
    ShowMessageKind(1, text);
    // Reset before the asserts so that a failing assert, which returns early, cannot leave
    // installed a presenter that captures the local vector by reference.
    SetMessagePresenter({});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, 1);
    EXPECT_EQ(seen[0].second, text);
}

// A point is added only when the last character's code is above that of '.': '/' and '0' get one,
// '-' does not, a final '.' is not doubled, and an empty message stays empty.
TEST(ErrorBox, AppendsAPointAfterCharactersThatComeAfterIt) {
    const struct {
        QString message;
        QString shown;
    } cases[] = {
        {"'12,5' is not a valid floating point value", "'12,5' is not a valid floating point value."},
        {"Ends with a point.", "Ends with a point."},
        {"Ends with a dash -", "Ends with a dash -"},      // '-' (0x2D) comes before '.'
        {"Ends with a slash /", "Ends with a slash /."},   // '/' (0x2F) comes after it
        {"Ends with a digit 0", "Ends with a digit 0."},
        {"Кириллица", "Кириллица."},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.message.toStdString();
    }
}

}  // namespace
