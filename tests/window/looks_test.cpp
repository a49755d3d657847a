// What the window looks like, where the description names a colour, a font or a place.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTimer>

#include "widgets/radio_group.h"
#include "form_fixture.h"

namespace {

class LooksTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        ShowActive();
    }

    QColor At(const QImage& image, QWidget* widget, QPoint point) {
        return image.pixelColor(widget->mapTo(form, point));
    }
};

TEST_F(LooksTest, ClassicGreyIsRgb128) {
    EXPECT_EQ(f().Label16->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    EXPECT_EQ(f().X_Label->palette().color(QPalette::WindowText), QColor(128, 128, 128));
}

TEST_F(LooksTest, PagesAndTheSpinnerCellShareTheWindowsButtonFace) {
    const QImage image = form->grab().toImage();
    const QColor face = image.pixelColor(4, 470);  // the window beside the status bar
    EXPECT_EQ(face, form->palette().color(QPalette::Window));
    EXPECT_EQ(At(image, f().LC72131_TabSheet, QPoint(300, 420)), face);  // below the groups
    EXPECT_EQ(At(image, f().LC72131_TabSheet, QPoint(320, 100)), face);  // between two groups
    EXPECT_EQ(At(image, f().X_Label, QPoint(0, 0)), face);
}

TEST_F(LooksTest, EveryRadioTextFitsItsCell) {
    for (const RadioGroup* group : form->findChildren<RadioGroup*>()) {
        for (int i = 0; i < group->items().size(); ++i) {
            const QRadioButton* item = group->button(i);
            // Where the text ends, as the style lays it out, must leave the next item's circle clear.
            QStyleOptionButton option;
            option.initFrom(item);
            option.rect = item->rect();
            option.text = item->text();
            const QRect contents = item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
            const int textEnd = contents.left() + item->fontMetrics().horizontalAdvance(item->text());
            const int gap = item->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, item) / 2;
            EXPECT_LE(textEnd + gap, item->width()) << item->objectName().toStdString();
        }
        const QRect first = group->button(0)->geometry();  // the items keep their places
        EXPECT_EQ(first.left(), 8) << group->objectName().toStdString();
    }
}

TEST_F(LooksTest, WarningBoxesUseTheWindowsFont) {
    SetMessagePresenter({});
    QFont boxFont;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxFont = box->font();
            box->accept();
        }
    });
    ShowMessageKind(1, QStringLiteral("Внимание!"));
    EXPECT_EQ(boxFont, form->font());
}

TEST_F(LooksTest, BothPagesButtonsCarryTheirPictures) {
    for (const QAbstractButton* button : std::initializer_list<const QAbstractButton*>{
             f().DivUp_SpeedButton, f().DivDown_SpeedButton, f().Send_BitBtn, f().LM_DivUp_SpeedButton,
             f().LM_DivDown_SpeedButton, f().LM_Send_BitBtn}) {
        EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
    }
    EXPECT_EQ(f().LM_Divider_Edit->font(), f().Divider_Edit->font());
}

TEST_F(LooksTest, TheCycleRunsOnAPreciseTimer) { EXPECT_EQ(form->Timer1->timerType(), Qt::PreciseTimer); }

// Closing the window while a drop-down list is open: nothing may run on a half-destroyed window
// (the sanitizers catch a handler called on a page control that is already torn down).
TEST_F(LooksTest, ClosingWithAListDroppedDownRunsNoHandlerOnAHalfDestroyedWindow) {
    f().Step_ComboBox->setFocus();
    f().Step_ComboBox->showPopup();
    QApplication::processEvents();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    form->close();
    DestroyWindow();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

}  // namespace
