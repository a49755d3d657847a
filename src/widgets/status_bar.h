#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>

// The window's bottom bar: three sunken panels, the first two 50 pixels wide and centred, the
// last one filling the rest and left-aligned.
class PanelStatusBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int PanelCount = 3;

    explicit PanelStatusBar(QWidget* parent = nullptr);

    QString panelText(int panel) const { return texts_.at(static_cast<size_t>(panel)); }
    void setPanelText(int panel, const QString& text);

    // A round writes every panel afresh (a tick of the 100 ms cycle): the panels start it empty, take
    // what is set during it, and at its end only a panel whose text differs from before is repainted.
    // A tick that shows what the last one showed repaints nothing.
    void BeginRound();
    void EndRound();

    // A message that stands over the last panel for a while, whatever the ticks write there: the
    // reason a remote client's entry was refused.
    void ShowNotice(const QString& text, int milliseconds = 5000);
    QString notice() const { return notice_; }
    // Whether `text` fits the panel in the bar's font, whole.
    bool Fits(int panel, const QString& text) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect PanelRect(int panel) const;

    std::array<QString, PanelCount> texts_;
    std::array<QString, PanelCount> round_;  // what the round in progress has set
    bool inRound_ = false;
    QString notice_;
    QTimer* noticeTimer_;
};
