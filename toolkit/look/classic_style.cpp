#include "toolkit/look/classic_style.h"

#include "toolkit/look/classic_palette.h"
#include "toolkit/look/whole_pixel_icon.h"
#include "toolkit/look/whole_pixel_painting.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

#include <functional>

using namespace Qt::StringLiterals;

ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(u"Windows"_s))
{}

QPalette ClassicStyle::standardPalette() const
{
    return classicPalette();
}

// The desktop's palette (a platform theme's) reaches the application through here.
void ClassicStyle::polish(QPalette &palette)
{
    palette = classicPalette();
}

// A palette set on the whole application later (by a desktop's colour scheme, a plug-in) gives
// way to the classic one again.
void ClassicStyle::polish(QApplication *application)
{
    QProxyStyle::polish(application);
    if (application) // null when the style is chosen before the application exists
        application->installEventFilter(this);
}

void ClassicStyle::unpolish(QApplication *application)
{
    if (application)
        application->removeEventFilter(this);
    QProxyStyle::unpolish(application);
}

// Watches the application for its palette alone: every other event of every object passes here
// too and goes on untouched, never to the base style, which watches only what it chose itself.
bool ClassicStyle::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange && watched == qApp &&
        QApplication::style() == this && QApplication::palette() != classicPalette())
        QApplication::setPalette(classicPalette());
    return false;
}

int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                              const QWidget *widget) const
{
    switch (metric) {
    case PM_SliderControlThickness:
        // The track bar's thumb is 20 pixels long, across the bar, whatever the bar's height.
        return 20;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect ClassicStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                   SubControl subControl, const QWidget *widget) const
{
    if (control == CC_GroupBox) {
        if (const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
            box && !box->text.isEmpty()) {
            // The frame's top line runs through the middle of the caption's first line, one
            // row above the half of the text height, and the caption stands 8 pixels in, on
            // the frame line, from the box's top.
            const int textHeight = box->fontMetrics.height();
            if (subControl == SC_GroupBoxFrame)
                return box->rect.adjusted(0, textHeight / 2 - 1, 0, 0);
            if (subControl == SC_GroupBoxLabel) {
                const int width = box->fontMetrics.horizontalAdvance(box->text);
                return QRect(box->rect.left() + 8, box->rect.top(), width, textHeight);
            }
        }
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QRect ClassicStyle::subElementRect(SubElement element, const QStyleOption *option,
                                   const QWidget *widget) const
{
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    // A page of a page control starts 4 pixels inside the control's frame on the platform: 2
    // for the frame and 2 more of margin.
    if (element == SE_TabWidgetTabContents)
        return rect.adjusted(2, 2, -2, -2);
    return rect;
}

// A message box's icon often has no picture of its own for 200 % (under Wine and on Linux only its
// 32-pixel one), and Qt's label then enlarges that smoothly; where the platform gives one, it is
// drawn for the screen's icon size, not the window's.
QIcon ClassicStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                 const QWidget *widget) const
{
    return wholePixelIcon(QProxyStyle::standardIcon(standardIcon, option, widget));
}

namespace {

// The rectangle with what a drawing may cover beyond it: a selected tab reaches over its
// neighbours, a default button's frame lies outside its option's rectangle.
QRect withReach(const QRect &rect)
{
    constexpr int Reach = 8;
    return rect.adjusted(-Reach, -Reach, Reach, Reach);
}

// Draws straight onto painter, or, where its pixels are a whole factor of the window's, as the
// one-times drawing enlarged.
void drawWholeWhereScaled(QPainter &painter, const QRect &rect,
                          const std::function<void(QPainter &)> &draw)
{
    if (paintsWhole(painter))
        paintWhole(painter, withReach(rect), draw);
    else
        draw(painter);
}

} // namespace

void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const
{
    const auto draw = [&](QPainter &p) { QProxyStyle::drawPrimitive(element, option, &p, widget); };
    // The radio button's circles are smoothed, and a smoothed edge blends a unit apart over the
    // picture's clear pixels and over the window: drawn through the picture at one times as
    // well, the circles at 200 % are their 100 % selves exactly.
    if (element == PE_IndicatorRadioButton && paintsOnce(*painter))
        paintWhole(*painter, withReach(option->rect), draw);
    else
        drawWholeWhereScaled(*painter, option->rect, draw);
}

void ClassicStyle::drawControl(ControlElement element, const QStyleOption *option,
                               QPainter *painter, const QWidget *widget) const
{
    drawWholeWhereScaled(*painter, option->rect, [&](QPainter &p) {
        QProxyStyle::drawControl(element, option, &p, widget);
    });
}

void ClassicStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                      QPainter *painter, const QWidget *widget) const
{
    drawWholeWhereScaled(*painter, option->rect, [&](QPainter &p) {
        QProxyStyle::drawComplexControl(control, option, &p, widget);
    });
}

void ClassicStyle::drawItemText(QPainter *painter, const QRect &rect, int flags,
                                const QPalette &palette, bool enabled, const QString &text,
                                QPalette::ColorRole textRole) const
{
    if (!paintsWhole(*painter)) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    // Text that does not fit runs over its rectangle unless clipped.
    const QRect area = rect.united(painter->fontMetrics().boundingRect(rect, flags, text));
    paintWhole(*painter, withReach(area), [&](QPainter &p) {
        QProxyStyle::drawItemText(&p, rect, flags, palette, enabled, text, textRole);
    });
}

void useClassicStyle()
{
    // Set before the application exists, the style has no owner; the application deletes it when
    // it is still its style at the end, but not when the user's choice replaced it at start.
    static QPointer<ClassicStyle> style;
    style = new ClassicStyle;
    QApplication::setStyle(style);
    // Styles set before the application exists are not polished with it.
    if (!QCoreApplication::instance()) {
        qAddPreRoutine([] {
            if (style)
                QCoreApplication::instance()->installEventFilter(style);
        });
    }
    qAddPostRoutine([] {
        if (style && QApplication::style() != style)
            delete style.data();
    });
}
