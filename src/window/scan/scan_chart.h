#pragma once

// The band scan's plot: the IF's deviation from the nominal IF against frequency, the stations
// marked, and the lock flag as a band under it. Drag with the left button to zoom in on a span,
// right click to zoom out, double click for the whole band; a click on the plot chooses the
// nearest point.

#include <QChartView>
#include <QPoint>
#include <QTimer>
#include <vector>

#include "scan/findings.h"

class QAreaSeries;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

class ScanChart final : public QChartView {
    Q_OBJECT

public:
    explicit ScanChart(QWidget* parent = nullptr);

    // A fresh plot for a scan from `lowMHz` to `highMHz` with a station window of ±windowKHz.
    void Begin(double lowMHz, double highMHz, double windowKHz);
    void Add(const std::vector<scan::Measurement>& points, std::size_t from);
    void MarkStations(const std::vector<scan::Station>& stations);

signals:
    void PointChosen(double mhz);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QScatterSeries* deviation_;
    QScatterSeries* stations_;
    QLineSeries* lockTop_;
    QLineSeries* lockBottom_;
    QAreaSeries* lock_;
    QValueAxis* x_;
    QValueAxis* y_;
    double bandTop_ = 0;     // the lock band's upper edge, below the deviations
    double bandBottom_ = 0;
    QPoint pressed_;
    // A click chooses once no second click has made it a double click.
    QTimer click_;
    double clickedMHz_ = 0;
    bool releaseEndsDoubleClick_ = false;
};
