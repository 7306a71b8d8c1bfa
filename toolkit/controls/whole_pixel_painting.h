#pragma once

#include <QRect>

#include <functional>

class QPainter;

// Whether the painter draws onto pixels of a whole factor (2 on a screen at 200 %) that
// QPainter would not draw as the one-times picture enlarged: lines one device pixel thin,
// pictures smoothed, text centred on half pixels. Also true where a widget is drawn onto
// pixels of another ratio than its screen's, which Qt's frames draw as for the screen.
// False where the painter turns, skews or shifts by part of a pixel.
bool paintsWhole(const QPainter &painter);

// Runs `draw` on a picture of one device pixel per pixel covering `area` (in the painter's
// coordinates) and shows that picture on `painter` with each of its pixels a square of the
// painter's factor: the drawing is its one-times self, enlarged without smoothing. The
// picture's painter starts with the font, pen, brush, background and hints of `painter`.
void paintWhole(QPainter &painter, const QRect &area, const std::function<void(QPainter &)> &draw);
