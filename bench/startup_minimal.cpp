// The peer of startup_probe: a program of its own, linking Qt Widgets alone, with an empty
// QMainWindow of the program window's size; quits once it has painted its first frame, saying when.
#include <QApplication>
#include <QMainWindow>

#include "first_frame.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.setFixedSize(568, 488);
    ReportFirstFrame report;
    window.installEventFilter(&report);
    window.show();
    return QApplication::exec();
}
