/*
 * Translates between the toolkit's colour values and Qt's. A TColor is either a plain colour or,
 * with a non-zero high byte, a system colour index, which is looked up in Qt's palette or in a
 * fixed table. Drawing code reaches that lookup through toQRgb at each call, so a changed palette
 * affects later drawing but not pixels already set.
 */
#include "toolkit/graphics/tcolor.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <optional>

namespace {

// The colours of the classic Windows scheme, by system colour index; what a system colour
// means when there is no desktop to ask.
constexpr std::array<TColor, 25> classicSystemColors = {
    RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128),
    RGB(192, 192, 192), RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(192, 192, 192), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(192, 192, 192), RGB(0, 0, 0),
    RGB(255, 255, 225)};

// An index with no matching role here takes its classic colour even on a running desktop: index 1
// stays RGB(0, 128, 128).
std::optional<QPalette::ColorRole> paletteRole(unsigned index)
{
    switch (index) {
    case 5:
        return QPalette::Base;
    case 8:
        return QPalette::WindowText;
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 15:
        return QPalette::Button;
    case 16:
        return QPalette::Dark;
    case 18:
        return QPalette::ButtonText;
    case 20:
        return QPalette::Light;
    case 21:
        return QPalette::Shadow;
    case 22:
        return QPalette::Midlight;
    case 23:
        return QPalette::ToolTipText;
    case 24:
        return QPalette::ToolTipBase;
    default:
        return std::nullopt;
    }
}

} // namespace

TColor ColorToRGB(TColor color)
{
    if ((color & 0xFF000000) == 0)
        return color;
    const unsigned index = color & 0xFF;
    const auto role = paletteRole(index);
    // The palette needs a QGuiApplication; without one, index 13 gives the table's RGB(0, 0, 128).
    // Indices past the table's end, from 25 on, give black.
    if (role && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return fromQRgb(QGuiApplication::palette().color(QPalette::Active, *role).rgb());
    return index < classicSystemColors.size() ? classicSystemColors[index] : clBlack;
}

QRgb toQRgb(TColor color)
{
    const TColor c = ColorToRGB(color);
    // The byte order changes: RGB(255, 0, 0) keeps red in the low byte as 0x000000FF, and qRgb
    // makes it the opaque 0xFFFF0000.
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

TColor fromQRgb(QRgb rgb)
{
    // Alpha is dropped, so the high byte is 0 and the result is not mistaken for a system colour.
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}
