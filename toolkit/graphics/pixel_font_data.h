#pragma once

#include <cstddef>
#include <span>

// A TrueType face made at build time from one bitmap strike of a packaged pixel font: the
// strike's pixels as square outlines, regular or struck twice for bold.
struct PixelFontFace
{
    const char *windowsName; // the name programs ask for: "MS Sans Serif", "Small Fonts"
    const char *family;      // the name the face is registered under
    int pixelSize;           // the strike's cell height, the one size the face is drawn at
    bool bold;
    const unsigned char *data;
    std::size_t size;
};

std::span<const PixelFontFace> pixelFontFaces();
