#pragma once

#include <QRgb>

#include <cstdint>

// A colour as the program writes it: red in bits 0-7, green in 8-15, blue in 16-23.
// A non-zero top byte marks a system colour (its low byte the index), which the drawing
// layer resolves to the desktop's colour wherever a colour passes through it.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clFuchsia = 0xFF00FF;

inline constexpr TColor clSystemColor = 0xFF000000;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clBtnFace = clSystemColor | 15;

// Turns a system colour into the desktop's RGB value; plain colours pass unchanged.
TColor ColorToRGB(TColor color);

inline constexpr TColor RGB(int red, int green, int blue)
{
    return TColor(red & 0xFF) | TColor(green & 0xFF) << 8 | TColor(blue & 0xFF) << 16;
}

inline constexpr int GetRValue(TColor c)
{
    return int(c & 0xFF);
}
inline constexpr int GetGValue(TColor c)
{
    return int(c >> 8 & 0xFF);
}
inline constexpr int GetBValue(TColor c)
{
    return int(c >> 16 & 0xFF);
}

// Conversions to and from Qt's 0xAARRGGBB; system colours are resolved first.
QRgb toQRgb(TColor color);
TColor fromQRgb(QRgb rgb);
