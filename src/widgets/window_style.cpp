#include "widgets/window_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

namespace {

constexpr int CaptionLeft = 8;   // the caption starts this far in from the group's left edge
constexpr int FrameRadius = 2;
// Fusion's drop-down button is 19 pixels wide, the classic one 17: the two go to the text, which the
// narrow lists of the window need ("8 Hz out" in a 65-pixel list).
constexpr int ComboButtonNarrower = 2;

// The frame line runs through the middle of the caption's first line.
int FrameTop(const QStyleOption* option) { return option->fontMetrics.height() / 2; }

}  // namespace

WindowStyle::WindowStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void WindowStyle::Install() {
    if (qobject_cast<WindowStyle*>(QApplication::style()) == nullptr) {
        QApplication::setStyle(new WindowStyle);
    }
}

QRect WindowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                  const QWidget* widget) const {
    if (control == CC_ComboBox && (sub == SC_ComboBoxArrow || sub == SC_ComboBoxEditField)) {
        QRect rect = QProxyStyle::subControlRect(control, option, sub, widget);
        const bool leftToRight = option->direction != Qt::RightToLeft;
        const int shift = leftToRight ? ComboButtonNarrower : -ComboButtonNarrower;
        if (sub == SC_ComboBoxArrow) {
            return leftToRight ? rect.adjusted(shift, 0, 0, 0) : rect.adjusted(0, 0, shift, 0);
        }
        return leftToRight ? rect.adjusted(0, 0, shift, 0) : rect.adjusted(shift, 0, 0, 0);
    }
    if (control != CC_GroupBox) {
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    const QRect frame = option->rect.adjusted(0, FrameTop(option), 0, 0);
    switch (sub) {
        case SC_GroupBoxFrame: return frame;
        case SC_GroupBoxContents: return frame.adjusted(1, 1, -1, -1);
        case SC_GroupBoxLabel: {
            if (box == nullptr || box->text.isEmpty()) {
                return {};
            }
            const int width = option->fontMetrics.horizontalAdvance(box->text);
            return QRect(option->rect.left() + CaptionLeft, option->rect.top(), width, option->fontMetrics.height());
        }
        default: return {};
    }
}

void WindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                     const QWidget* widget) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || box == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->save();
    const QRect label = subControlRect(control, option, SC_GroupBoxLabel, widget);
    const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
    // The frame line stops on both sides of the caption.
    QRegion clip(option->rect);
    if (!label.isEmpty()) {
        clip -= QRegion(label.adjusted(-1, 0, 1, 0));
    }
    painter->setClipRegion(clip);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(option->palette.color(QPalette::Mid));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), FrameRadius, FrameRadius);
    painter->setClipping(false);
    if (!label.isEmpty()) {
        drawItemText(painter, label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, option->palette,
                     (option->state & State_Enabled) != 0, box->text, QPalette::WindowText);
    }
    painter->restore();
}

void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    if (element == PE_FrameTabWidget) {
        // Fusion lightens the page area; the pages keep the window's own colour.
        painter->save();
        painter->fillRect(option->rect, option->palette.color(QPalette::Window));
        painter->setPen(option->palette.color(QPalette::Mid));
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
