// Starts the program's window as the program does (on an absent port) and quits once it has painted
// its first frame, saying when (first_frame.h). bench_startup times it against startup_minimal.
#include <QApplication>
#include <memory>

#include "bus/absent_port.h"
#include "first_frame.h"
#include "service/language.h"
#include "tuning/number_text.h"
#include "window/main_form.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    AbsentPort port;
    ScopedPortIo installed(port);
    UseLanguage(SystemLanguage());
    InitDecimalSeparatorFromLocale();
    auto window = std::make_unique<TMainForm>();
    ReportFirstFrame report;
    window->installEventFilter(&report);
    window->show();
    return QApplication::exec();
}
