#pragma once

// "Обзор диапазона": the band scan of the LC72131 page. Its settings (from, to and step on the page's
// axis, the settle and gate times, the IF window), the run with its progress, pause and cancel, the
// plot, the stations and the lock range found, and their export. While a scan runs it holds the
// port's loan: the main window's cycle, "Send!" and remote tuning wait.

#include <QWidget>
#include <memory>
#include <optional>

#include "service/scan_run.h"
#include "scan/findings.h"
#include "scan/plan.h"

class ChipPage;
class Link;
class QTimer;
namespace lc72131 {
class Driver;
}

namespace Ui {
class ScanWindow;
}

class ScanWindow final : public QWidget {
    Q_OBJECT

public:
    // A window of its own over `parent`, scanning with a copy of `driver`, whose page is `page`, on
    // the port of `link`.
    ScanWindow(QWidget* parent, ChipPage& page, lc72131::Driver& driver, Link& link);
    ~ScanWindow() override;

    Ui::ScanWindow& ui() { return *ui_; }
    ScanRun* Run() const { return run_.get(); }
    const scan::Findings& Found() const { return found_; }

    // The settings from the page as it is now: its range, its grid, its gate time.
    void FillDefaults();
    // Which frequencies the window takes: the page's axis as it is now.
    void ShowAxis();

    // Handlers, public for the tests.
    void StartClicked();
    void PauseClicked();
    void CancelClicked();
    void PointChosen(double mhz);

    // The exports; false after a message saying why.
    bool SaveStationsCsv(const QString& path);
    bool SavePointsCsv(const QString& path);
    bool SavePng(const QString& path);
    bool SaveSvg(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::optional<scan::Request> ReadRequest();
    QString RefusalText(const scan::Refused& refused) const;
    void Measured(int index);
    void Ended(ScanRun::State state);
    void Flush();
    void ShowProgress();
    void ShowFindings();
    void SetRunning(bool running);
    void AskAndSave(bool (ScanWindow::*save)(const QString&), const QString& title, const QString& filter,
                    const QString& name);
    bool Write(const QString& path, const QByteArray& bytes);

    ChipPage& page_;
    lc72131::Driver& driver_;
    Link& link_;
    std::unique_ptr<Ui::ScanWindow> ui_;
    std::unique_ptr<ScanRun> run_;
    scan::Findings found_;
    std::size_t plotted_ = 0;  // points already on the plot
    QTimer* flush_;            // the plot takes new points ten times a second, not one by one
    QString saveFolder_;       // where the last export went
};
