#pragma once

// "Обзор диапазона": the band scan of the LC72131 page. Its settings (from, to and step on the page's
// axis, the settle and gate times, the IF window), the run with its progress, pause and cancel, the
// plot, the stations and the lock range found, and their export. While a scan runs it holds the
// port's loan: the main window's cycle, "Send!" and remote tuning wait.

#include <QWidget>
#include <chrono>
#include <functional>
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
    // Which frequencies the window takes: the page's axis as it is now. From and To, typed for
    // another axis (or another IF), are turned into the same VCO frequencies on this one; results of
    // a scan on another axis stay, named as what they are.
    void ShowAxis();

    // Handlers, public for the tests.
    void StartClicked();
    void PauseClicked();
    void CancelClicked();
    void PointChosen(double mhz);

    // The exports; false after a message saying why. Each writes a regular file only, and gives up
    // with a message after the time limit, the event loop running meanwhile.
    bool SaveStationsCsv(const QString& path);
    bool SavePointsCsv(const QString& path);
    bool SavePng(const QString& path);
    bool SaveSvg(const QString& path);

    enum class Export { StationsCsv, PointsCsv, Png, Svg };
    // An export to the name chosen in the dialog: the format's suffix is added first, and a file of
    // that final name is replaced only once the question says so.
    bool SaveTo(Export what, const QString& chosen);
    // The question asked before a file is replaced (a box unless tests answer it).
    void SetReplaceQuestion(std::function<bool(const QString& path)> question) { replaceQuestion_ = std::move(question); }
    void SetWriteLimit(std::chrono::milliseconds limit) { writeLimit_ = limit; }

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
    void AskAndSave(Export what, const QString& title);
    bool Write(const QString& path, const QByteArray& bytes);
    bool MayReplace(const QString& path);
    // The axis the page tunes on now, and what a field on it adds up to a VCO frequency.
    scan::Axis PageAxis() const;
    long double PageShiftKHz() const;
    void NameResultsAxis(scan::Axis axis);

    ChipPage& page_;
    lc72131::Driver& driver_;
    Link& link_;
    std::unique_ptr<Ui::ScanWindow> ui_;
    std::unique_ptr<ScanRun> run_;
    scan::Findings found_;
    std::size_t plotted_ = 0;  // points already on the plot
    QTimer* flush_;            // the plot takes new points ten times a second, not one by one
    QString saveFolder_;       // where the last export went
    bool writing_ = false;     // an export is on its way to the disk
    std::function<bool(const QString&)> replaceQuestion_;
    std::chrono::milliseconds writeLimit_{10000};
    // What From and To were typed for: a field plus this shift is a VCO frequency.
    long double fieldsShiftKHz_ = 0;
    scan::Axis resultsAxis_ = scan::Axis::Vco;  // the axis of the results shown
};
