#pragma once

#include <QString>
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect PanelRect(int panel) const;

    std::array<QString, PanelCount> texts_;
};
