#pragma once

#include <QObject>

class QWidget;

// Gives every widget under root whose layout names "MS Sans Serif" or "Small Fonts" the
// registered pixel font at the same height (layouts store point sizes: 8 pt is 11 pixels).
void applyPixelFonts(QWidget *root);

// For as long as it lives, a widget given a point font of "MS Sans Serif" or "Small Fonts" gets
// the pixel font in its place before it sees the change: while a layout is being read, no
// control lays out its text in a font it is about to lose, and no font is loaded for nothing.
class PixelFontsAsSet : public QObject
{
public:
    PixelFontsAsSet();
    ~PixelFontsAsSet() override;
    Q_DISABLE_COPY_MOVE(PixelFontsAsSet)

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
