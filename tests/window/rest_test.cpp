// The window at rest: with every option off, a tick of the 100 ms cycle shows nothing new, so
// nothing is painted; once a tick has something to show, it is painted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QSet>
#include <QTest>
#include <QWidget>

#include "operation_chip_window.h"
#include "widgets/status_bar.h"

namespace {

// Counts the paint events of every widget, with the names of the widgets painted.
class PaintCounter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted.insert(watched->objectName().isEmpty() ? QString::fromLatin1(watched->metaObject()->className())
                                                           : watched->objectName());
        }
        return QObject::eventFilter(watched, event);
    }
    std::string Painted() const { return painted.values().join(QStringLiteral(", ")).toStdString(); }

    int paints = 0;
    QSet<QString> painted;
};

class RestTest : public OperationChipWindow {
protected:
    void SetUp() override {
        OperationChipWindow::SetUp();
        form->Timer1->stop();  // the test ticks by hand
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        qApp->installEventFilter(&counter);
    }
    void TearDown() override {
        qApp->removeEventFilter(&counter);
        OperationChipWindow::TearDown();
    }

    // Until a round of the event loop paints nothing more: what the last change showed is on screen.
    void Settle() {
        ASSERT_TRUE(QTest::qWaitFor([this] {
            const int before = counter.paints;
            QApplication::sendPostedEvents();
            QApplication::processEvents();
            return counter.paints == before;
        }));
        counter.paints = 0;
        counter.painted.clear();
    }

    void TickAndShow() {
        Tick();
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }

    PaintCounter counter;
};

TEST_F(RestTest, TicksWithEveryOptionOffPaintNothing) {
    Tick();  // the first tick writes the sending mode into the bar
    Settle();
    for (int i = 0; i < 10; ++i) {
        TickAndShow();
    }
    EXPECT_EQ(counter.paints, 0) << counter.Painted();
    EXPECT_FALSE(f().StatusBar->panelText(2).isEmpty());  // what the bar shows stays
}

// The count is no blind spot: a tick that shows something new is painted, the status bar among it.
TEST_F(RestTest, ATickThatShowsSomethingNewIsPainted) {
    Tick();
    Settle();
    f().MonitorOn_CheckBox->click();  // the spinner turns and the status is read each tick
    Settle();
    TickAndShow();
    TickAndShow();
    EXPECT_GT(counter.paints, 0);
    EXPECT_TRUE(counter.painted.contains(QStringLiteral("StatusBar"))) << counter.Painted();
}

}  // namespace
