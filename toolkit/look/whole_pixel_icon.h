#pragma once

#include <QIcon>

// The icon whose picture at a whole factor (2 on a screen at 200 %) is its one-times picture
// with each pixel a square of that factor, as everything else the classic look draws: not a
// smooth enlargement, nor a picture of another design. At other factors it is `once` as it is.
QIcon wholePixelIcon(const QIcon &once);
