#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, drawn in code: the glass on the left panel (58 x 181, transparent
// around it), the bottles below it (84 x 112) and the window icon (32 x 32).
QPixmap glassPicture();
QPixmap bottlesPicture();
QIcon programIcon();
