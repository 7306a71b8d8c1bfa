#pragma once

#include <QRect>

#include <functional>

class QPainter;

// Whether drawing on `painter` should go through paintWhole: the painter draws onto pixels of a
// whole factor above one (2 on a screen at 200 %), where QPainter would draw lines one device
// pixel thin, smooth pictures and centre texts on half pixels; or a widget is drawn onto pixels
// of another ratio than its screen's, where Qt's frames would still be drawn for the screen's.
// False where the factor is not whole, where the painter turns, skews or shifts by part of a
// pixel, and where it composes other than by painting over (a picture's clear margins would
// then erase what lies below).
bool paintsWhole(const QPainter &painter);

// Whether `painter` draws one device pixel per pixel, at whole pixels, painting over: where a
// drawing is its one-times self as it is, and paintWhole shows it unchanged.
bool paintsOnce(const QPainter &painter);

// Runs `draw` on a picture of one device pixel per pixel covering `area` (in the painter's
// coordinates) and shows that picture on `painter` with each of its pixels a square of the
// painter's factor: the drawing is its one-times self, enlarged without smoothing. The
// picture's painter starts with the font, pen, brush, background and hints of `painter`.
void paintWhole(QPainter &painter, const QRect &area, const std::function<void(QPainter &)> &draw);
