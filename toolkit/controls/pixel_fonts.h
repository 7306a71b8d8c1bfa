#pragma once

class QWidget;

// Gives every widget under root whose layout names "MS Sans Serif" or "Small Fonts" the
// registered pixel font at the same height (layouts store point sizes: 8 pt is 11 pixels).
void applyPixelFonts(QWidget *root);
