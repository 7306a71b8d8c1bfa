#pragma once

#include "toolkit/graphics/tcolor.h"

#include <QFont>
#include <QString>

enum TFontStyle : unsigned
{
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8
};
using TFontStyles = unsigned;
inline constexpr TFontStyles AllFontStyles = fsBold | fsItalic | fsUnderline | fsStrikeOut;

// A font as the program describes it: a face name and a size in points or a height in pixels.
// A negative height is the character height without internal leading, as the layouts store it;
// Size is the same in points at 96 dots per inch (Size 8 is Height -11).
class TFont
{
public:
    TFont(); // "MS Sans Serif", 8 points, black, no style

    QString Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    int Height() const { return m_height; }
    void SetHeight(int height) { m_height = height; }
    int Size() const;
    void SetSize(int points);
    TColor Color() const { return m_color; }
    void SetColor(TColor color) { m_color = color; }
    TFontStyles Style() const { return m_style; }
    // Keeps only the four style bits: a layout may hold any number, and what is stored must
    // write back as a style the layout reader takes.
    void SetStyle(TFontStyles style) { m_style = style & AllFontStyles; }

    void Assign(const TFont &other) { *this = other; }
    bool operator==(const TFont &other) const = default;

    // The registered pixel font at this height, without antialiasing.
    QFont toQFont() const;

private:
    QString m_name;
    int m_height = -11;
    TColor m_color = clBlack;
    TFontStyles m_style = 0;
};

// Registers "MS Sans Serif" and "Small Fonts", once: faces made at build time from the strikes of
// the packaged pixel fonts, each regular and bold (struck twice, one pixel apart, one pixel
// wider). Their glyphs are whole-pixel squares, so on a screen with a device pixel ratio of 2
// every pixel is drawn as two by two. The program and every test call it before drawing text, so
// that no text depends on the machine's fonts. Returns false when a face could not be read.
bool registerPixelFonts();
