#pragma once

#include <QIcon>
#include <QPixmap>

class QLabel;

// The program's own pictures, drawn in code: the glass on the left panel (58 x 181, transparent
// around it), the bottles below it (84 x 112) and the window icon (32 x 32).
QPixmap glassPicture();
QPixmap bottlesPicture();
QIcon programIcon();

// Shows `picture` on `label` with each of its pixels a square of the screen's factor: at 200 %
// two by two, never smoothed (a plain label smooths a picture it enlarges).
void showPicture(QLabel *label, const QPixmap &picture);
