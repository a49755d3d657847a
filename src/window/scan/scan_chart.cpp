/*
 * Draws a scan's measurements as IF deviation against frequency and lets the mouse choose a point
 * or zoom. Points go into columns_, one column per plot pixel across the current view. Layout
 * sizes the plot from the font and tick labels, FitDeviation picks vertical ticks so the IF window
 * and every point in view show, and as new ticks can change label width, Layout runs again
 * whenever they change. Add repaints only the columns it touched unless a point leaves the scale;
 * axes and legend are repainted only when the dirty area reaches past the plot and lock band.
 */
#include "window/scan/scan_chart.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRubberBand>
#include <algorithm>
#include <cmath>
#include <utility>

#include "tuning/number_text.h"

namespace {

const QColor PointColour(30, 90, 200);
const QColor StationColour(200, 0, 0);
const QColor LockColour(0, 160, 0, 120);
const QColor WindowColour(255, 200, 60, 70);
const QColor GridColour(225, 225, 225);
const QColor ZeroColour(170, 170, 170);

constexpr int StationDiameter = 9;
constexpr int LockBandHeight = 8;
constexpr int Gap = 6;
constexpr int DragPixels = 4;  // a press and release closer than this are a click, not a drag

}  // namespace

ScanChart::ScanChart(QWidget* parent) : QWidget(parent), band_(new QRubberBand(QRubberBand::Rectangle, this)) {
    // Every pixel is painted here: a batch repaints its columns, not the window beneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click is reported only after one double-click interval, so that a second click can still
    // cancel it.
    click_.setSingleShot(true);
    click_.setInterval(QApplication::doubleClickInterval());
    connect(&click_, &QTimer::timeout, this, [this] { emit PointChosen(clickedMHz_); });
    axisTitle_ = tr("Частота, МГц");
    // Starts with an empty 0–1 MHz band and a ±10 kHz window, so the plot has a view and ticks
    // before the first scan.
    Begin(0, 1, 10);
}

void ScanChart::Begin(double lowMHz, double highMHz, double windowKHz, std::size_t expected) {
    windowKHz_ = windowKHz;
    // Stations are dropped with the points, so marks of an earlier scan never outlive it.
    stations_.clear();
    columns_.Clear(lowMHz, highMHz, expected);
    SetView(columns_.FullLow(), columns_.FullHigh());
}

void ScanChart::SetAxisTitle(const QString& title) {
    if (title != axisTitle_) {
        axisTitle_ = title;
        update();
    }
}

void ScanChart::Add(const std::vector<scan::Measurement>& points, std::size_t from) {
    scan::PlotColumns::Changed changed;
    for (std::size_t i = from; i < points.size(); ++i) {
        const scan::Measurement& p = points[i];
        // The field is in kHz as long double and is divided to MHz before narrowing to double;
        // 100100 kHz gives 100.1 MHz.
        columns_.Add(static_cast<double>(p.fieldKHz / 1000.0L), p.deviationKHz, p.locked, changed);
    }
    if (!changed.Any()) {
        return;
    }
    // In a fixed view the points in it only ever widen: the scale changes when one falls outside it.
    const std::optional<scan::PlotColumns::Extent> extent = columns_.InView();
    // A point below the lowest tick or above the highest forces a full relayout and repaint, as
    // the scale and label width may both change.
    if (extent && (extent->low < yTicks_.first || extent->high > yTicks_.Last())) {
        Layout();
        if (FitDeviation()) {
            Layout();
        }
        update();
        return;
    }
    // The columns changed and a little either side, where their points' dots reach, and the lock band
    // back to the point before them.
    int previous = changed.first - 1;
    // Walks back to the nearest earlier column with points, since the lock band between it and the
    // changed columns takes its colour half way from that column.
    while (previous > 0 && columns_.Columns()[static_cast<std::size_t>(previous)].count == 0) {
        --previous;
    }
    // The repaint starts two pixels before the first changed column, or further left at that
    // earlier filled column; changed.first 50 and previous 30 give plot left plus 30.
    const int left = plot_.left() + std::min(changed.first - 2, previous);
    // Two pixels to the right cover the column bar, which reaches one pixel either side of its
    // column.
    const int right = plot_.left() + changed.last + 2;
    update(QRect(QPoint(left, plot_.top()), QPoint(right, LockBand().bottom())));
}

void ScanChart::MarkStations(const std::vector<scan::Station>& stations) {
    stations_.clear();
    for (const scan::Station& s : stations) {
        stations_.push_back({static_cast<double>(s.fieldKHz / 1000.0L), s.deviationKHz});
    }
    update();
}

void ScanChart::ZoomTo(double lowMHz, double highMHz) {
    const double fullLow = columns_.FullLow();
    const double fullHigh = columns_.FullHigh();
    if (lowMHz > highMHz) {
        std::swap(lowMHz, highMHz);
    }
    // The zoom never goes beyond the full band; reversed limits were swapped first.
    SetView(std::max(lowMHz, fullLow), std::min(highMHz, fullHigh));
}

void ScanChart::ZoomOut() {
    const double fullLow = columns_.FullLow();
    const double fullHigh = columns_.FullHigh();
    // Doubles the span but never beyond the full band: a 1 MHz view in an 88–108 MHz band becomes
    // 2 MHz, a 15 MHz view becomes 20.
    const double span = std::min(2 * (ViewHigh() - ViewLow()), fullHigh - fullLow);
    // About the middle, moved back inside the band where it would stick out.
    double low = (ViewLow() + ViewHigh()) / 2 - span / 2;
    // A 2 MHz view centred on 88.5 MHz would start at 87.5 and is moved to 88–90.
    low = std::clamp(low, fullLow, fullHigh - span);
    SetView(low, low + span);
}

void ScanChart::ZoomReset() { SetView(columns_.FullLow(), columns_.FullHigh()); }

void ScanChart::SetView(double lowMHz, double highMHz) {
    // The width is at least 1, so the columns never get zero pixels before the widget has a size.
    columns_.SetView(lowMHz, highMHz, std::max(plot_.width(), 1));
    Layout();
    if (FitDeviation()) {
        Layout();
    }
    update();
}

bool ScanChart::FitDeviation() {
    // The IF window is always in sight, and so is every point in view.
    double low = -windowKHz_;
    double high = windowKHz_;
    if (const std::optional<scan::PlotColumns::Extent> extent = columns_.InView()) {
        low = std::min(low, extent->low);
        high = std::max(high, extent->high);
    }
    // One tick per 40 pixels of plot height, at least two: 300 pixels allow 7.
    const int most = std::max(2, plot_.height() / 40);
    const scan::Ticks ticks = scan::TicksAround(low, high, most);
    // A change is reported so callers run Layout again, as new tick labels may be wider and move
    // the plot's left edge.
    const bool changed = ticks.first != yTicks_.first || ticks.step != yTicks_.step || ticks.count != yTicks_.count;
    yTicks_ = ticks;
    return changed;
}

void ScanChart::Layout() {
    const QFontMetrics metrics = fontMetrics();
    int labels = 0;
    for (int i = 0; i < yTicks_.count; ++i) {
        labels = std::max(labels, metrics.horizontalAdvance(Label(yTicks_.At(i), yTicks_.decimals)));
    }
    const int line = metrics.height();
    // The left margin holds the rotated axis title, then the widest deviation label, with a gap
    // before, between and after.
    const int left = Gap + line + Gap + labels + Gap;
    // Below the plot: the lock band, the frequency labels, the axis title and the legend, each
    // text row one font height.
    const int bottom = 2 + LockBandHeight + 4 + line + 4 + line + Gap + line + Gap;
    // The plot keeps at least 10 pixels each way, so a tiny widget still gives a usable rectangle.
    plot_ = QRect(left, Gap + line / 2, std::max(width() - left - 2 * Gap - line, 10), std::max(height() - Gap - line / 2 - bottom, 10));
    // One column per pixel of plot width, so a new width rebins the same view.
    if (columns_.Width() != plot_.width()) {
        columns_.SetView(columns_.ViewLow(), columns_.ViewHigh(), plot_.width());
    }
    // One frequency tick per 90 pixels of plot width, at least two.
    xTicks_ = scan::TicksWithin(ViewLow(), ViewHigh(), std::max(2, plot_.width() / 90));
}

void ScanChart::resizeEvent(QResizeEvent* event) {
    Layout();
    if (FitDeviation()) {
        Layout();
    }
    QWidget::resizeEvent(event);
}

void ScanChart::changeEvent(QEvent* event) {
    // A new font changes label sizes and so the plot's margins; the ticks themselves are kept.
    if (event->type() == QEvent::FontChange) {
        Layout();
        update();
    }
    QWidget::changeEvent(event);
}

QRect ScanChart::LockBand() const {
    return QRect(plot_.left(), plot_.bottom() + 3, plot_.width(), LockBandHeight);
}

double ScanChart::YOf(double deviationKHz) const {
    const double low = yTicks_.first;
    const double high = yTicks_.Last();
    // The lowest tick maps to the bottom pixel and the highest to the top: ticks −20 to 20 kHz on
    // 101 pixels put 0 kHz 50 pixels above the bottom.
    return plot_.bottom() - (deviationKHz - low) / (high - low) * (plot_.height() - 1);
}

QPointF ScanChart::PositionOf(double mhz, double deviationKHz) const {
    const double span = ViewHigh() - ViewLow();
    // A view of zero width puts every point at the plot's middle instead of dividing by zero.
    const double x = span > 0 ? (mhz - ViewLow()) / span * plot_.width() : plot_.width() / 2.0;
    return QPointF(plot_.left() + x, YOf(deviationKHz));
}

QString ScanChart::Label(double value, int decimals) const {
    if (std::fabs(value) < 1e-12) {
        value = 0;  // no "-0"
    }
    // The decimal point is swapped for DecimalSeparator, as QString::number always writes a dot.
    return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(DecimalSeparator()));
}

void ScanChart::paintEvent(QPaintEvent* event) {
    const QRect dirty = event->rect();
    QPainter painter(this);
    // Only the dirty area is cleared; with WA_OpaquePaintEvent nothing is painted beneath this
    // widget.
    painter.fillRect(dirty, Qt::white);

    painter.save();
    // The clip reaches one pixel past the plot's right and bottom so marks on its last row and
    // column still show, and never beyond the dirty area.
    painter.setClipRect(plot_.adjusted(0, 0, 1, 1).intersected(dirty));
    const double windowTop = YOf(windowKHz_);
    painter.fillRect(QRectF(plot_.left(), windowTop, plot_.width(), YOf(-windowKHz_) - windowTop), WindowColour);
    painter.setPen(GridColour);
    for (int i = 0; i < xTicks_.count; ++i) {
        const int x = static_cast<int>(std::lround(PositionOf(xTicks_.At(i), 0).x()));
        painter.drawLine(x, plot_.top(), x, plot_.bottom());
    }
    for (int i = 0; i < yTicks_.count; ++i) {
        const int y = static_cast<int>(std::lround(YOf(yTicks_.At(i))));
        // The tick within half a step of zero is drawn darker as the zero line.
        painter.setPen(std::fabs(yTicks_.At(i)) < yTicks_.step / 2 ? ZeroColour : GridColour);
        painter.drawLine(plot_.left(), y, plot_.right(), y);
    }
    PaintColumns(painter, dirty);
    PaintStations(painter);
    painter.restore();
    PaintLockBand(painter, dirty);

    painter.setPen(ZeroColour);
    painter.drawRect(plot_);
    // Axes and legend lie outside the plot's interior and the lock band, so an update confined to
    // either of them skips them.
    if (!plot_.adjusted(1, 1, 0, 0).contains(dirty) && !LockBand().contains(dirty)) {
        PaintAxes(painter);
        PaintLegend(painter);
    }
}

// Each column is its points' span of deviations, at least a dot.
void ScanChart::PaintColumns(QPainter& painter, const QRect& dirty) {
    const std::vector<scan::PlotColumns::Column>& columns = columns_.Columns();
    // Two extra columns on each side, since a neighbour's bar reaches into the dirty area.
    const int first = std::max(0, dirty.left() - plot_.left() - 2);
    const int last = std::min(static_cast<int>(columns.size()) - 1, dirty.right() - plot_.left() + 2);
    for (int c = first; c <= last; ++c) {
        const scan::PlotColumns::Column& column = columns[static_cast<std::size_t>(c)];
        if (column.count == 0) {
            continue;
        }
        const int x = plot_.left() + c;
        const int top = static_cast<int>(std::lround(YOf(column.high)));
        const int bottom = static_cast<int>(std::lround(YOf(column.low)));
        // The bar spans one pixel past each side and end, so a column of points with one deviation
        // is a 3×3 dot.
        painter.fillRect(QRect(x - 1, top - 1, 3, std::max(bottom - top, 0) + 3), PointColour);
    }
}

// The lock band under the plot: green where a point locked, and between two points up to half way,
// as the lock changes somewhere between them; nothing beyond the points at either end.
void ScanChart::PaintLockBand(QPainter& painter, const QRect& dirty) {
    const std::vector<scan::PlotColumns::Column>& columns = columns_.Columns();
    const int width = static_cast<int>(columns.size());
    const int first = std::max(0, dirty.left() - plot_.left());
    const int last = std::min(width - 1, dirty.right() - plot_.left());
    if (first > last) {
        return;
    }
    const auto filled = [&](int c) { return columns[static_cast<std::size_t>(c)].count > 0; };
    // The nearest columns with points on either side of the one painted.
    int before = first;
    // before ends at −1 when no column to the left has points, and after at width when none to the
    // right has.
    while (before >= 0 && !filled(before)) {
        --before;
    }
    int after = first;
    while (after < width && !filled(after)) {
        ++after;
    }
    const QRect band = LockBand();
    painter.fillRect(QRect(plot_.left() + first, band.top(), last - first + 1, band.height()), QColor(240, 240, 240));
    for (int c = first; c <= last; ++c) {
        // Once past the next filled column, that column becomes the left neighbour and the search
        // for the next starts at c.
        if (c > after) {
            before = after;
            after = c;
            while (after < width && !filled(after)) {
                ++after;
            }
        }
        if (filled(c)) {
            before = c;
        }
        int from = -1;
        if (filled(c)) {
            from = c;
        } else if (before >= 0 && after < width) {
            // An empty column takes the lock of the nearer filled neighbour, the left one on a
            // tie: with points at 10 and 14, columns 11 and 12 follow 10 and column 13 follows 14.
            from = c - before <= after - c ? before : after;
        }
        if (from >= 0 && columns[static_cast<std::size_t>(from)].locked) {
            painter.fillRect(QRect(plot_.left() + c, band.top(), 1, band.height()), LockColour);
        }
    }
}

void ScanChart::PaintStations(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(StationColour.darker(130), 1));
    painter.setBrush(StationColour);
    for (const Mark& station : stations_) {
        // Only stations inside the view get a mark; the clip may still cut one at the plot's edge.
        if (station.mhz >= ViewLow() && station.mhz <= ViewHigh()) {
            painter.drawEllipse(PositionOf(station.mhz, station.deviationKHz), StationDiameter / 2.0, StationDiameter / 2.0);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void ScanChart::PaintAxes(QPainter& painter) {
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    painter.setPen(palette().color(QPalette::WindowText));
    const int labelsTop = LockBand().bottom() + 4;
    for (int i = 0; i < xTicks_.count; ++i) {
        const int x = static_cast<int>(std::lround(PositionOf(xTicks_.At(i), 0).x()));
        painter.drawLine(x, plot_.bottom(), x, plot_.bottom() + 2);
        const QString text = Label(xTicks_.At(i), xTicks_.decimals);
        const int w = metrics.horizontalAdvance(text);
        painter.drawText(QRect(x - w / 2 - 1, labelsTop, w + 2, line), Qt::AlignCenter, text);
    }
    for (int i = 0; i < yTicks_.count; ++i) {
        const int y = static_cast<int>(std::lround(YOf(yTicks_.At(i))));
        painter.drawLine(plot_.left() - 3, y, plot_.left(), y);
        painter.drawText(QRect(0, y - line / 2, plot_.left() - Gap, line), Qt::AlignRight | Qt::AlignVCenter,
                         Label(yTicks_.At(i), yTicks_.decimals));
    }
    painter.drawText(QRect(plot_.left(), labelsTop + line + 4, plot_.width(), line), Qt::AlignCenter, axisTitle_);
    painter.save();
    painter.translate(Gap, plot_.center().y());
    painter.rotate(-90);
    painter.drawText(QRect(-plot_.height() / 2, 0, plot_.height(), line), Qt::AlignCenter, tr("Отклонение ПЧ, кГц"));
    painter.restore();
}

void ScanChart::PaintLegend(QPainter& painter) {
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    const struct {
        QString text;
        QColor colour;
        bool round;
    } items[] = {{tr("Отклонение ПЧ"), PointColour, false},
                 {tr("Станции"), StationColour, true},
                 {tr("Захват ФАПЧ"), LockColour, false},
                 {tr("Окно ПЧ"), WindowColour.darker(110), false}};
    int total = 0;
    for (const auto& item : items) {
        // Each item takes a swatch one line high plus 4 pixels, its text and three gaps; the row
        // is centred, starting at 0 when wider than the widget.
        total += line + 4 + metrics.horizontalAdvance(item.text) + 3 * Gap;
    }
    int x = std::max(0, (width() - total) / 2);
    const int y = height() - Gap - line;
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& item : items) {
        const QRectF swatch(x, y + line / 2.0 - 4.5, 9, 9);
        painter.setPen(item.round ? QPen(item.colour.darker(130)) : QPen(Qt::NoPen));
        painter.setBrush(item.colour);
        if (item.round) {
            painter.drawEllipse(swatch);
        } else {
            painter.drawRect(swatch);
        }
        x += line + 4;
        painter.setPen(palette().color(QPalette::WindowText));
        const int w = metrics.horizontalAdvance(item.text);
        painter.drawText(QRect(x, y, w + 2, line), Qt::AlignLeft | Qt::AlignVCenter, item.text);
        x += w + 3 * Gap;
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void ScanChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        ZoomOut();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        // A left press records where a drag or click starts and clears the flags of the last
        // gesture.
        pressed_ = event->position().toPoint();
        dragging_ = false;
        releaseEndsDoubleClick_ = false;
    }
}

void ScanChart::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QPoint at = event->position().toPoint();
    // Moving DragPixels or more, as Manhattan distance, makes the press a drag, and it stays one
    // until release.
    if ((at - pressed_).manhattanLength() >= DragPixels) {
        dragging_ = true;
    }
    if (dragging_) {
        // The rubber band covers the dragged frequency range over the plot's full height, cut to
        // the plot.
        band_->setGeometry(QRect(QPoint(std::min(at.x(), pressed_.x()), plot_.top()),
                                 QPoint(std::max(at.x(), pressed_.x()), plot_.bottom()))
                               .intersected(plot_));
        band_->show();
    }
}

// A click that did not drag chooses a frequency; a drag zooms in on the span it covered.
void ScanChart::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    band_->hide();
    const QPoint released = event->position().toPoint();
    const auto mhzAt = [this](int x) {
        // x is clamped into the plot, so a drag ending outside it zooms to the frequency at the
        // plot's edge.
        return columns_.MhzAt(std::clamp(x, plot_.left(), plot_.right()) - plot_.left());
    };
    if (dragging_ || (released - pressed_).manhattanLength() >= DragPixels) {
        dragging_ = false;
        // A drag that moved under 2 pixels across, such as a vertical one, leaves the view as it
        // is.
        if (std::abs(released.x() - pressed_.x()) >= 2) {
            ZoomTo(mhzAt(std::min(released.x(), pressed_.x())), mhzAt(std::max(released.x(), pressed_.x())));
        }
        return;
    }
    // The release after a double click is dropped, as is a click outside the plot.
    if (std::exchange(releaseEndsDoubleClick_, false) || !plot_.contains(released)) {
        return;
    }
    clickedMHz_ = mhzAt(released.x());
    // A click on a station's mark chooses that station, however close the points lie.
    for (const Mark& station : stations_) {
        // Within one mark diameter of a station's centre; when several match, the last in the list
        // wins.
        if (QLineF(PositionOf(station.mhz, station.deviationKHz), QPointF(released)).length() <= StationDiameter) {
            clickedMHz_ = station.mhz;
        }
    }
    // The choice is sent only when the timer runs out, so a double click can still cancel it.
    click_.start();
}

void ScanChart::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // Stops the click pending from the first press, so a double click only resets the zoom.
    click_.stop();
    releaseEndsDoubleClick_ = true;
    ZoomReset();
}
