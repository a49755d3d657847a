#include "window/scan/scan_chart.h"

#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QLineSeries>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

double Mhz(long double kHz) { return static_cast<double>(kHz / 1000.0L); }

}  // namespace

ScanChart::ScanChart(QWidget* parent)
    : QChartView(parent),
      deviation_(new QScatterSeries),
      stations_(new QScatterSeries),
      lockTop_(new QLineSeries),
      lockBottom_(new QLineSeries),
      lock_(new QAreaSeries(lockTop_, lockBottom_)),
      x_(new QValueAxis),
      y_(new QValueAxis) {
    click_.setSingleShot(true);
    click_.setInterval(QApplication::doubleClickInterval());
    connect(&click_, &QTimer::timeout, this, [this] { emit PointChosen(clickedMHz_); });
    auto* plot = new QChart;
    plot->legend()->setAlignment(Qt::AlignBottom);
    deviation_->setName(tr("Отклонение ПЧ, кГц"));
    deviation_->setMarkerSize(4);  // points, not a line: the noise between stations lies far off the plot
    deviation_->setBorderColor(Qt::transparent);
    deviation_->setColor(QColor(30, 90, 200));
    stations_->setName(tr("Станции"));
    stations_->setMarkerSize(9);
    stations_->setColor(QColor(200, 0, 0));
    lock_->setName(tr("Захват ФАПЧ"));
    lock_->setColor(QColor(0, 160, 0, 120));
    lock_->setPen(Qt::NoPen);  // no line along the bottom where the PLL never locked
    for (QAbstractSeries* series : std::initializer_list<QAbstractSeries*>{lock_, deviation_, stations_}) {
        plot->addSeries(series);
    }
    x_->setTitleText(tr("Частота, МГц"));
    x_->setLabelFormat(QStringLiteral("%.3f"));
    y_->setTitleText(tr("Отклонение, кГц"));
    plot->addAxis(x_, Qt::AlignBottom);
    plot->addAxis(y_, Qt::AlignLeft);
    for (QAbstractSeries* series : plot->series()) {
        series->attachAxis(x_);
        series->attachAxis(y_);
    }
    setChart(plot);
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::HorizontalRubberBand);
    Begin(0, 1, 10);
}

void ScanChart::Begin(double lowMHz, double highMHz, double windowKHz) {
    deviation_->clear();
    stations_->clear();
    lockTop_->clear();
    lockBottom_->clear();
    // Deviations far beyond the window are noise; the plot shows a few windows either side, and
    // the lock band under them.
    const double span = std::max(4.0 * windowKHz, 1.0);
    bandTop_ = -span * 1.1;
    bandBottom_ = -span * 1.3;
    chart()->zoomReset();
    x_->setRange(lowMHz, std::max(highMHz, lowMHz + 1e-6));
    y_->setRange(bandBottom_, span);
    y_->setTickType(QValueAxis::TicksDynamic);
    y_->setTickAnchor(0);
    // About five ticks, at 1, 2 or 5 times a power of ten.
    const double rough = (span - bandBottom_) / 5.0;
    const double decade = std::pow(10.0, std::floor(std::log10(rough)));
    const double nice = rough <= decade ? decade : rough <= 2 * decade ? 2 * decade : rough <= 5 * decade ? 5 * decade : 10 * decade;
    y_->setTickInterval(nice);
    y_->setLabelFormat(QStringLiteral("%g"));
}

void ScanChart::Add(const std::vector<scan::Measurement>& points, std::size_t from) {
    QList<QPointF> deviation;
    QList<QPointF> top;
    QList<QPointF> bottom;
    for (std::size_t i = from; i < points.size(); ++i) {
        const scan::Measurement& p = points[i];
        const double x = Mhz(p.fieldKHz);
        // The band steps up or down half way between a locked point and an unlocked one.
        if (i > 0 && points[i - 1].locked != p.locked) {
            const double edge = (Mhz(points[i - 1].fieldKHz) + x) / 2;
            top << QPointF(edge, points[i - 1].locked ? bandTop_ : bandBottom_) << QPointF(edge, p.locked ? bandTop_ : bandBottom_);
            bottom << QPointF(edge, bandBottom_) << QPointF(edge, bandBottom_);
        }
        deviation << QPointF(x, p.deviationKHz);
        top << QPointF(x, p.locked ? bandTop_ : bandBottom_);
        bottom << QPointF(x, bandBottom_);
    }
    deviation_->append(deviation);
    lockTop_->append(top);
    lockBottom_->append(bottom);
}

void ScanChart::MarkStations(const std::vector<scan::Station>& stations) {
    QList<QPointF> marks;
    for (const scan::Station& s : stations) {
        marks << QPointF(Mhz(s.fieldKHz), s.deviationKHz);
    }
    stations_->replace(marks);
}

void ScanChart::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->position().toPoint();
    releaseEndsDoubleClick_ = false;
    QChartView::mousePressEvent(event);
}

// A click that did not drag chooses a frequency; a drag zooms, as the view does.
void ScanChart::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint released = event->position().toPoint();
    if (event->button() == Qt::LeftButton && (released - pressed_).manhattanLength() < 4) {
        // Not a span to zoom into: the view would zoom into a line.
        if (auto* band = findChild<QRubberBand*>()) {
            band->hide();
        }
        QGraphicsView::mouseReleaseEvent(event);
        if (std::exchange(releaseEndsDoubleClick_, false)) {
            return;
        }
        if (chart()->plotArea().contains(released)) {
            clickedMHz_ = chart()->mapToValue(released, deviation_).x();
            // A click on a station's mark chooses that station, however close the points lie.
            for (const QPointF& station : stations_->points()) {
                if (QLineF(chart()->mapToPosition(station, stations_), QPointF(released)).length() <= stations_->markerSize()) {
                    clickedMHz_ = station.x();
                }
            }
            click_.start();
        }
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

void ScanChart::mouseDoubleClickEvent(QMouseEvent* event) {
    click_.stop();
    releaseEndsDoubleClick_ = true;
    chart()->zoomReset();
    QChartView::mouseDoubleClickEvent(event);
}
