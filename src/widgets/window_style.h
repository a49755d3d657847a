#pragma once

#include <QProxyStyle>

// The look the window's fixed layout was drawn for, on top of Qt's Fusion style: group captions sit
// on the group's frame line in the window's own font (the controls inside are placed from the
// group's top edge), and pages are painted in the same button-face colour as the window.
class WindowStyle : public QProxyStyle {
    Q_OBJECT

public:
    WindowStyle();

    // Makes it the application's style once; later calls do nothing.
    static void Install();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};
