#pragma once

#include <QProxyStyle>

// Qt's classic "Windows" style (3D frames, square arrow buttons, a group box's caption set into
// its frame line) with the few metrics the layouts' places assume, in the classic light palette.
class ClassicStyle : public QProxyStyle
{
    Q_OBJECT

public:
    ClassicStyle();
    Q_DISABLE_COPY_MOVE(ClassicStyle)

    // The classic light palette, whatever the desktop's: see classicPalette().
    QPalette standardPalette() const override;
    void polish(QPalette &palette) override;
    void polish(QApplication *application) override;
    void unpolish(QApplication *application) override;

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl subControl, const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget = nullptr) const override;
    // At a whole factor an icon of the style is its one-times picture enlarged: see
    // wholePixelIcon().
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // On a screen of a whole factor every line, mark and text is drawn at one device
    // pixel per pixel and enlarged: the window is its one-times picture, each pixel a square.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                      bool enabled, const QString &text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Makes ClassicStyle the program's default style. Called before the QApplication is created, so
// that the user's own choice, Qt's -style option or QT_STYLE_OVERRIDE, still wins; called later,
// it sets the style at once.
void useClassicStyle();
