#pragma once

#include "toolkit/look/pixel_fonts.h"

// While a window layout is being read, controls store the values they are given and do not
// render or paint (the toolkit's loading state). The one piece of global state of the program:
// it is set only for the duration of reading a layout, on the user-interface thread.
class LayoutLoading
{
public:
    LayoutLoading();
    ~LayoutLoading();
    LayoutLoading(const LayoutLoading &) = delete;
    LayoutLoading &operator=(const LayoutLoading &) = delete;

    static bool active();
};

// Runs setupUi-like code in the loading state, the layout's point fonts of the pixel families
// turned into pixel fonts as they are set.
template <typename Ui, typename Widget> void loadLayout(Ui &ui, Widget *widget)
{
    LayoutLoading loading;
    const PixelFontsAsSet pixelFonts;
    ui.setupUi(widget);
}
