#include "widgets/status_bar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
constexpr int NominalPanelWidth = 50;
constexpr int PanelGap = 2;
}  // namespace

// Opaque: a repaint of a panel paints the bar alone, not the window beneath.
PanelStatusBar::PanelStatusBar(QWidget* parent) : QWidget(parent), noticeTimer_(new QTimer(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    noticeTimer_->setSingleShot(true);
    connect(noticeTimer_, &QTimer::timeout, this, [this] {
        notice_.clear();
        update(PanelRect(PanelCount - 1));
    });
}

void PanelStatusBar::ShowNotice(const QString& text, int milliseconds) {
    notice_ = text;
    noticeTimer_->start(milliseconds);
    update(PanelRect(PanelCount - 1));
}

void PanelStatusBar::setPanelText(int panel, const QString& text) {
    if (inRound_) {
        round_.at(static_cast<size_t>(panel)) = text;
        return;
    }
    QString& slot = texts_.at(static_cast<size_t>(panel));
    if (slot != text) {
        slot = text;
        update(PanelRect(panel));
    }
}

void PanelStatusBar::BeginRound() {
    round_.fill(QString());
    inRound_ = true;
}

void PanelStatusBar::EndRound() {
    inRound_ = false;
    for (int panel = 0; panel < PanelCount; ++panel) {
        setPanelText(panel, round_.at(static_cast<size_t>(panel)));
    }
}

QRect PanelStatusBar::PanelRect(int panel) const {
    const int left = panel * NominalPanelWidth;
    const int right = panel == PanelCount - 1 ? width() : left + NominalPanelWidth - PanelGap;
    return QRect(left, PanelGap, right - left, height() - PanelGap);
}

bool PanelStatusBar::Fits(int panel, const QString& text) const {
    return fontMetrics().horizontalAdvance(text) <= PanelRect(panel).adjusted(2, 0, -2, 0).width();
}

void PanelStatusBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    for (int panel = 0; panel < PanelCount; ++panel) {
        const QRect r = PanelRect(panel);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = r;
        frame.lineWidth = 1;
        frame.frameShape = QFrame::Panel;
        frame.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
        const Qt::Alignment align = (panel == PanelCount - 1 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
        const bool noticed = panel == PanelCount - 1 && !notice_.isEmpty();
        painter.drawText(r.adjusted(2, 0, -2, 0), static_cast<int>(align),
                         noticed ? notice_ : texts_.at(static_cast<size_t>(panel)));
    }
}
