#pragma once

// The band scan's plot: the IF's deviation from the nominal IF against frequency, the IF window
// marked around zero, the stations marked, and the lock flag as a band under it. The vertical axis
// fits the points in view. Drag with the left button to zoom in on a span, right click to zoom out,
// double click for the whole band; a click on the plot chooses the nearest point.
//
// Painted here rather than by a chart library: the points are reduced to a column per pixel
// (scan/plot_columns.h), so that a batch of new points costs and repaints what the batch holds,
// however many came before, and the plot holds a few bytes a point.

#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "scan/findings.h"
#include "scan/plot_columns.h"
#include "scan/plot_scale.h"

class QRubberBand;

class ScanChart final : public QWidget {
    Q_OBJECT

public:
    explicit ScanChart(QWidget* parent = nullptr);

    // A fresh plot for a scan from `lowMHz` to `highMHz` with a station window of ±windowKHz, with
    // room for `expected` points.
    void Begin(double lowMHz, double highMHz, double windowKHz, std::size_t expected = 0);
    // The points from `from` on; those before it are on the plot already.
    void Add(const std::vector<scan::Measurement>& points, std::size_t from);
    void MarkStations(const std::vector<scan::Station>& stations);
    // What the frequency axis holds, "VCO frequency, MHz" say.
    void SetAxisTitle(const QString& title);

    // The span in view; a span of no width, or beyond the band, is taken as the band allows.
    void ZoomTo(double lowMHz, double highMHz);
    void ZoomOut();  // twice the span, about its middle
    void ZoomReset();

    double ViewLow() const { return columns_.ViewLow(); }
    double ViewHigh() const { return columns_.ViewHigh(); }
    const scan::Ticks& FrequencyTicks() const { return xTicks_; }
    const scan::Ticks& DeviationTicks() const { return yTicks_; }
    double WindowKHz() const { return windowKHz_; }
    QString AxisTitle() const { return axisTitle_; }
    // Where the points are drawn, in the widget's coordinates, and where a value lies in it.
    QRect PlotArea() const { return plot_; }
    QPointF PositionOf(double mhz, double deviationKHz) const;
    const scan::PlotColumns& Plotted() const { return columns_; }

signals:
    void PointChosen(double mhz);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Mark {
        double mhz;
        double deviationKHz;
    };

    // The vertical scale that fits what is in view; true when it changed.
    bool FitDeviation();
    // The plot's rectangle for the labels the scales have now; the columns follow its width.
    void Layout();
    void SetView(double lowMHz, double highMHz);
    double YOf(double deviationKHz) const;
    QString Label(double value, int decimals) const;
    QRect LockBand() const;

    void PaintAxes(QPainter& painter);
    void PaintLegend(QPainter& painter);
    void PaintColumns(QPainter& painter, const QRect& dirty);
    void PaintLockBand(QPainter& painter, const QRect& dirty);
    void PaintStations(QPainter& painter);

    scan::PlotColumns columns_;
    std::vector<Mark> stations_;
    double windowKHz_ = 10;
    scan::Ticks xTicks_;
    scan::Ticks yTicks_;
    QString axisTitle_;
    QRect plot_;

    QRubberBand* band_;
    QPoint pressed_;
    bool dragging_ = false;
    // A click chooses once no second click has made it a double click.
    QTimer click_;
    double clickedMHz_ = 0;
    bool releaseEndsDoubleClick_ = false;
};
