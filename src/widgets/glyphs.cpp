#include "widgets/glyphs.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSvgRenderer>
#include <utility>

namespace {

constexpr int ArrowSize = 13;

// The up arrow: a head with its tip at row 1, one pixel wider on each side per row down to an
// 11-pixel base at row 6, and a 5-pixel shaft in rows 7 to 10.
bool InUpArrow(int row, int column) {
    if (row >= 1 && row <= 6) {
        const int half = row - 1;
        return column >= 6 - half && column <= 6 + half;
    }
    return row >= 7 && row <= 10 && column >= 4 && column <= 8;
}

void DrawCycleArrow(QPainter& p, const QRectF& box, int startDegrees, const QColor& fill, const QColor& edge) {
    // A thick arc of about 150 degrees with an arrow head at its end, pointing along the circle.
    QPainterPath arc;
    const QPointF c = box.center();
    const qreal outer = box.width() / 2.0;
    const qreal inner = outer - 3.2;
    const qreal span = 150.0;
    arc.arcMoveTo(box, startDegrees);
    arc.arcTo(box, startDegrees, span);
    const QRectF innerBox(c.x() - inner, c.y() - inner, 2 * inner, 2 * inner);
    QPainterPath innerArc;
    innerArc.arcMoveTo(innerBox, startDegrees + span);
    innerArc.arcTo(innerBox, startDegrees + span, -span);
    arc.connectPath(innerArc);
    arc.closeSubpath();

    const qreal end = (startDegrees + span) * M_PI / 180.0;
    const qreal mid = (outer + inner) / 2.0;
    const QPointF base(c.x() + mid * std::cos(end), c.y() - mid * std::sin(end));
    const QPointF radial(std::cos(end), -std::sin(end));
    const QPointF tangent(-std::sin(end), -std::cos(end));
    QPolygonF head;
    head << base + radial * 3.6 << base + tangent * 4.2 << base - radial * 3.6;

    p.setPen(QPen(edge, 1.0));
    p.setBrush(fill);
    p.drawPath(arc);
    p.drawPolygon(head);
}

QPixmap CycleGlyph(const QColor& fill, const QColor& edge, const QColor& shadow) {
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(2.0, 2.0, 14.0, 14.0);
    if (shadow.isValid()) {
        DrawCycleArrow(p, box.translated(1, 1), 20, shadow, shadow);
        DrawCycleArrow(p, box.translated(1, 1), 200, shadow, shadow);
    }
    DrawCycleArrow(p, box, 20, fill, edge);
    DrawCycleArrow(p, box, 200, fill, edge);
    return pixmap;
}

}  // namespace

QImage ArrowGlyph(bool up) {
    QImage image(ArrowSize, ArrowSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);  // the silver background is drawn transparent
    const QRgb outline = qRgb(0, 0, 0);
    const QRgb inside = qRgb(0, 191, 191);
    auto in = [](int row, int column) {
        return row >= 0 && row < ArrowSize && column >= 0 && column < ArrowSize && InUpArrow(row, column);
    };
    for (int row = 0; row < ArrowSize; ++row) {
        for (int column = 0; column < ArrowSize; ++column) {
            if (!in(row, column)) {
                continue;
            }
            const bool edge = !in(row - 1, column) || !in(row + 1, column) || !in(row, column - 1) || !in(row, column + 1);
            // The down arrow is the up arrow with rows 1 to 10 in reverse order.
            const int y = up ? row : 11 - row;
            image.setPixel(column, y, edge ? outline : inside);
        }
    }
    return image;
}

QIcon SendGlyph() {
    QIcon icon;
    icon.addPixmap(CycleGlyph(QColor(0, 160, 0), QColor(0, 0, 128), QColor(0, 0, 128, 110)), QIcon::Normal);
    icon.addPixmap(CycleGlyph(QColor(128, 128, 128), QColor(128, 128, 128), QColor(255, 255, 255)), QIcon::Disabled);
    return icon;
}

namespace {

// The SVG rendered when a size is first asked for, not before: the start of the window pays nothing
// for an icon that only a window manager looks at (and none on Qt's offscreen platform).
class SvgIconEngine final : public QIconEngine {
public:
    explicit SvgIconEngine(QString path) : path_(std::move(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        const QString key = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        if (const auto found = rendered_.constFind(key); found != rendered_.constEnd()) {
            return *found;
        }
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(path_).render(&p);
        p.end();
        rendered_.insert(key, pixmap);
        return pixmap;
    }

    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128)};
    }

    QIconEngine* clone() const override { return new SvgIconEngine(*this); }
    QString key() const override { return QStringLiteral("lptsynth-svg"); }

private:
    QString path_;
    QHash<QString, QPixmap> rendered_;
};

}  // namespace

QIcon ApplicationIcon() {
    // The picture the desktop shows for the program, data/org.lptsynth.lptsynth.svg, at the sizes a
    // window manager asks for.
    return QIcon(new SvgIconEngine(QStringLiteral(":/icons/org.lptsynth.lptsynth.svg")));
}
