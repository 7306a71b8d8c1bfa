#pragma once

#include <QMarginsF>

// Whether the screen is a browser's page: a page is resized often (a browser window made smaller
// and larger again, a tablet turned), and a window on it is centred again each time, as it was at
// the start. On a desktop the window stays where the window manager or its user put it.
bool screenIsAPage();

// The size in CSS pixels of one pixel of the window: the page shows the window on whole device
// pixels, the browser's ratio rounded to a whole number (4.5 shows 4 device pixels per pixel of
// the window, 0.89 CSS px). 1 on a desktop.
double cssPixelsPerWindowPixel();

// The edges of the page that a phone's notch, rounded corners or home bar may cover (CSS
// "env(safe-area-inset-*)"), in CSS pixels; none on a desktop.
QMarginsF pageSafeArea();
