// Starts either the program's window or a minimal Qt Widgets window, built and linked the same way,
// and exits as soon as the window has painted its first frame. bench_startup times it.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstring>
#include <memory>

#include "service/language.h"
#include "window/main_form.h"
#include "bus/absent_port.h"
#include "tuning/number_text.h"

namespace {

class QuitOnFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);  // once this paint is done
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool quitting_ = false;
};

std::unique_ptr<QWidget> MinimalWindow() {
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->addWidget(new QLabel(QStringLiteral("Делитель")));
    layout->addWidget(new QLineEdit(QStringLiteral("1000")));
    layout->addWidget(new QPushButton(QStringLiteral("Передать!")));
    window->setWindowTitle(QStringLiteral("minimal"));
    window->setFixedSize(568, 488);
    return window;
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool programWindow = argc > 1 && std::strcmp(argv[1], "--window") == 0;
    QApplication app(argc, argv);
    AbsentPort port;
    ScopedPortIo installed(port);
    std::unique_ptr<QWidget> window;
    if (programWindow) {
        UseLanguage(SystemLanguage());
        InitDecimalSeparatorFromLocale();
        window = std::make_unique<TMainForm>();
    } else {
        window = MinimalWindow();
    }
    QuitOnFirstPaint quit;
    window->installEventFilter(&quit);
    window->show();
    return QApplication::exec();
}
