#pragma once

#include <QPalette>

// The light palette the program was designed on: grey button faces, white fields, black text.
// The classic look keeps it whatever palette the desktop offers, as the chart, the round buttons
// and the pictures keep their fixed light colours.
QPalette classicPalette();
