#pragma once

#include "toolkit/graphics/tcolor.h"
#include "toolkit/graphics/tfont.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <span>

class QImage;
class TBitmap;
struct PixelTarget;

enum TPenStyle
{
    psSolid,
    psDot
};
enum TBrushStyle
{
    bsSolid,
    bsClear
};

// The raster operations of rectangle copies, as ternary codes: result bit = bit
// (S*2 + D) of byte 2 (the brush plays no part in these five).
using TCopyMode = std::uint32_t;
inline constexpr TCopyMode SRCCOPY = 0x00CC0020;
inline constexpr TCopyMode NOTSRCCOPY = 0x00330008;
inline constexpr TCopyMode SRCAND = 0x008800C6;
inline constexpr TCopyMode SRCERASE = 0x00440328;
inline constexpr TCopyMode SRCPAINT = 0x00EE0086;

class TPen
{
public:
    TColor Color() const { return m_color; }
    void SetColor(TColor color) { m_color = color; }
    int Width() const { return m_width; }
    void SetWidth(int width) { m_width = width; }
    TPenStyle Style() const { return m_style; }
    void SetStyle(TPenStyle style) { m_style = style; }

private:
    TColor m_color = clBlack;
    int m_width = 1;
    TPenStyle m_style = psSolid;
};

class TBrush
{
public:
    TColor Color() const { return m_color; }
    // Giving a clear brush a colour makes it solid again.
    void SetColor(TColor color)
    {
        m_color = color;
        m_style = bsSolid;
    }
    TBrushStyle Style() const { return m_style; }
    void SetStyle(TBrushStyle style) { m_style = style; }

private:
    TColor m_color = clWhite;
    TBrushStyle m_style = bsSolid;
};

// Draws on the pixels of a QImage (Format_RGB32) by the classic GDI rules: rectangles and
// polygons without their right and bottom edges, lines without their end point, GDI's ellipse,
// dotted pens, raster-operation copies bit by bit. Only text goes through QPainter.
// Everything is clipped to the surface; a surface of another format is converted to
// Format_RGB32 when first drawn on. A QRect argument covers the QRect's own pixels, which as
// a GDI rectangle is (x, y, x + width, y + height). Pens draw 1 pixel wide whatever their
// Width: the program needs no other width.
class TCanvas
{
public:
    explicit TCanvas(QImage &surface);
    // The canvas of a bitmap: drawing into a pf16bit bitmap leaves only colours a 5-5-5 pixel
    // shows.
    explicit TCanvas(TBitmap &bitmap);
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;
    TCopyMode CopyMode = SRCCOPY;

    void Rectangle(int left, int top, int right, int bottom);
    void FillRect(const QRect &rect); // the brush only, no outline; right and bottom excluded
    void Polygon(std::span<const QPoint> points);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    QPoint PenPos() const { return m_penPos; }
    void Ellipse(int left, int top, int right, int bottom);
    void TextOut(int x, int y, const QString &text);
    int TextWidth(const QString &text) const;
    int TextHeight(const QString &text) const;

    // A read outside the surface gives clBlack and a write outside it is dropped.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // Copies source's rect onto dest under CopyMode; sizes equal (no stretching).
    void CopyRect(const QRect &dest, const TCanvas &source, const QRect &sourceRect);

    int Width() const;
    int Height() const;

private:
    PixelTarget target();
    bool fiveBits() const;
    void outlineRectangle(PixelTarget &target, qint64 l, qint64 t, qint64 r, qint64 b);

    QImage &m_surface;
    TBitmap *m_bitmap = nullptr;
    QPoint m_penPos;
};
