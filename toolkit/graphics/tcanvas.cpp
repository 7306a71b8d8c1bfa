/*
 * Draws shapes, text and pixel copies on a QImage. A drawing method asks target() for the raw
 * pixels, turns its pen and brush colours into pixel values for them, and then fills spans itself
 * or hands over to the raster functions. Text takes another path: QPainter writes it, and on a
 * 16-bit bitmap the rows it may have touched are cut back afterwards. Coordinates are widened to
 * 64 bits before edges are added or subtracted, so extreme values do not overflow.
 */
#include "toolkit/graphics/tcanvas.h"

#include "toolkit/graphics/pixeltarget.h"
#include "toolkit/graphics/raster.h"
#include "toolkit/graphics/rasterop.h"
#include "toolkit/graphics/tbitmap.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Wider ellipses than this would take seconds to walk; no surface is that large.
constexpr qint64 maxEllipseExtent = qint64(1) << 20;

// These formats store a pixel as one 0xAARRGGBB word, which the raster code can write in place.
// Premultiplied pixels equal plain ones as long as they are opaque, as the colours from toQRgb
// are.
bool isDirectFormat(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// Qt's font classes need a QGuiApplication. Without one, text measures 0 and TextOut does nothing,
// not even move the pen.
bool haveFonts()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

int saturate(qint64 v)
{
    return int(
        std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The bitmap fonts carry no bold face and Qt does not embolden them; Windows then strikes each
// glyph twice, one pixel apart, which widens the text cell by that pixel.
bool needsOverstrike(const TFont &font, const QFont &qfont)
{
    if (!(font.Style() & fsBold))
        return false;
    // QFontInfo names the family Qt really chose, which can differ from the one the font asked
    // for.
    const QString family = QFontInfo(qfont).family();
    if (QFontDatabase::isScalable(family))
        return false;
    const QStringList styles = QFontDatabase::styles(family);
    return std::none_of(styles.begin(), styles.end(), [&family](const QString &style) {
        return QFontDatabase::bold(family, style);
    });
}

} // namespace

// The surface is held by reference and must outlive the canvas.
TCanvas::TCanvas(QImage &surface) : m_surface(surface)
{}

TCanvas::TCanvas(TBitmap &bitmap) : m_surface(bitmap.image()), m_bitmap(&bitmap)
{}

bool TCanvas::fiveBits() const
{
    return m_bitmap && m_bitmap->PixelFormat() == pf16bit;
}

// Fetch a new target for each drawing call and do not keep it: converting, replacing or detaching
// the image moves the pixels its pointer refers to.
PixelTarget TCanvas::target()
{
    if (m_surface.isNull())
        return {};
    if (!isDirectFormat(m_surface.format()))
        m_surface.convertTo(QImage::Format_RGB32);
    return PixelTarget::of(m_surface, fiveBits());
}

int TCanvas::Width() const
{
    return m_surface.width();
}

int TCanvas::Height() const
{
    return m_surface.height();
}

TColor TCanvas::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_surface.width() || y >= m_surface.height())
        return clBlack;
    return fromQRgb(m_surface.pixel(x, y));
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    // Testing the bounds before target() means a dropped write does not convert the surface, and a
    // null surface, with width 0, drops every write.
    if (x < 0 || y < 0 || x >= m_surface.width() || y >= m_surface.height())
        return;
    PixelTarget t = target();
    t.plot(x, y, t.pixelValue(toQRgb(color)));
}

void TCanvas::FillRect(const QRect &rect)
{
    if (Brush.Style() == bsClear)
        return;
    PixelTarget t = target();
    // QRect's right() and bottom() are the last pixels inside, hence the + 1: QRect(2, 3, 4, 5)
    // has right 5 and bottom 7 and is filled up to, but not including, 6 and 8.
    t.fill(rect.left(), rect.top(), qint64(rect.right()) + 1, qint64(rect.bottom()) + 1,
           t.pixelValue(toQRgb(Brush.Color())));
}

// Expects sorted, non-empty edges, as Rectangle passes them; r and b lie one past the last pixel,
// so l = 2 and r = 6 draw columns 2 and 5.
void TCanvas::outlineRectangle(PixelTarget &t, qint64 l, qint64 top, qint64 r, qint64 b)
{
    const std::uint32_t pen = t.pixelValue(toQRgb(Pen.Color()));
    if (Pen.Style() == psSolid) {
        t.span(top, l, r, pen);
        t.span(b - 1, l, r, pen);
        // The rows are limited to the target so that a hugely tall rectangle costs no more than
        // the target's height.
        for (qint64 y = std::max<qint64>(top + 1, 0); y < std::min<qint64>(b - 1, t.height); ++y) {
            t.plot(l, y, pen);
            t.plot(r - 1, y, pen);
        }
        return;
    }
    LinePen linePen{pen, true, std::nullopt};
    if (Brush.Style() == bsSolid)
        linePen.gapColor = t.pixelValue(toQRgb(Brush.Color()));
    const std::pair<qint64, qint64> corners[] = {
        {r - 1, top}, {l, top}, {l, b - 1}, {r - 1, b - 1}};
    // One phase runs through all four sides, so the dots continue around the corners. Each side
    // leaves out its end point, which the next side draws: a 4 x 3 rectangle takes 3 + 2 + 3 + 2 =
    // 10 pixels, its whole border.
    qint64 phase = 0;
    for (int i = 0; i < 4; ++i) {
        const auto [x0, y0] = corners[i];
        const auto [x1, y1] = corners[(i + 1) % 4];
        rasterLine(t, x0, y0, x1, y1, linePen, phase);
    }
    // a one-pixel rectangle has no segment to carry its only pixel
    if (r - l == 1 && b - top == 1)
        t.plot(l, top, pen);
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    // Equal edges enclose no pixels, so not even an outline is drawn.
    if (left == right || top == bottom)
        return;
    PixelTarget t = target();
    if (t.empty())
        return;
    // The fill stays one pixel inside the border, so it does not lie under the gaps of a dotted
    // outline; outlineRectangle paints those itself through gapColor.
    if (Brush.Style() == bsSolid)
        t.fill(qint64(left) + 1, qint64(top) + 1, qint64(right) - 1, qint64(bottom) - 1,
               t.pixelValue(toQRgb(Brush.Color())));
    outlineRectangle(t, left, top, right, bottom);
}

void TCanvas::Polygon(std::span<const QPoint> points)
{
    if (points.size() < 2)
        return;
    PixelTarget t = target();
    if (t.empty())
        return;
    // The fill comes first because the outline has to lie on top of it.
    if (Brush.Style() == bsSolid)
        rasterPolygonFill(t, points, t.pixelValue(toQRgb(Brush.Color())));
    LinePen pen{t.pixelValue(toQRgb(Pen.Color())), Pen.Style() == psDot, std::nullopt};
    if (pen.dotted && Brush.Style() == bsSolid)
        pen.gapColor = t.pixelValue(toQRgb(Brush.Color()));
    qint64 phase = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPoint p = points[i];
        // The index wraps around to close the figure: with three points the last line runs from
        // points[2] to points[0]. With two points the line is drawn there and back, so both end
        // points are set.
        const QPoint q = points[(i + 1) % points.size()];
        rasterLine(t, p.x(), p.y(), q.x(), q.y(), pen, phase);
    }
}

void TCanvas::MoveTo(int x, int y)
{
    m_penPos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    const QPoint from = m_penPos;
    // The pen moves before the surface is checked, so the position stays right even when there is
    // nothing to draw on. The end pixel is left for the next LineTo, which starts there.
    m_penPos = QPoint(x, y);
    PixelTarget t = target();
    if (t.empty())
        return;
    LinePen pen{t.pixelValue(toQRgb(Pen.Color())), Pen.Style() == psDot, std::nullopt};
    if (pen.dotted && Brush.Style() == bsSolid)
        pen.gapColor = t.pixelValue(toQRgb(Brush.Color()));
    qint64 phase = 0; // the dot pattern starts afresh at every LineTo
    rasterLine(t, from.x(), from.y(), x, y, pen, phase);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    const qint64 w = qint64(right) - left;
    const qint64 h = qint64(bottom) - top;
    // rasterEllipse needs at least 3 pixels each way; smaller figures become rectangles, where the
    // pen style counts, while a true ellipse uses only the pen's colour.
    if (w <= 2 || h <= 2) {
        Rectangle(left, top, right, bottom);
        return;
    }
    if (w > maxEllipseExtent || h > maxEllipseExtent)
        return;
    PixelTarget t = target();
    std::optional<std::uint32_t> brush;
    if (Brush.Style() == bsSolid)
        brush = t.pixelValue(toQRgb(Brush.Color()));
    rasterEllipse(t, left, top, right, bottom, brush, t.pixelValue(toQRgb(Pen.Color())));
}

int TCanvas::TextWidth(const QString &text) const
{
    if (!haveFonts() || text.isEmpty())
        return 0;
    const QFont font = Font.toQFont();
    // Overstriking shifts the whole string once, so it adds one pixel per text, not one per glyph.
    return QFontMetrics(font).horizontalAdvance(text) + (needsOverstrike(Font, font) ? 1 : 0);
}

int TCanvas::TextHeight(const QString &) const
{
    if (!haveFonts())
        return 0;
    return QFontMetrics(Font.toQFont()).height();
}

void TCanvas::TextOut(int x, int y, const QString &text)
{
    if (!haveFonts())
        return;
    const QFont font = Font.toQFont();
    const QFontMetrics metrics(font);
    const bool overstrike = needsOverstrike(Font, font);
    const qint64 width = text.isEmpty() ? 0 : metrics.horizontalAdvance(text) + overstrike;
    const qint64 height = metrics.height();
    // The pen ends behind the text, even if the surface is empty. The sum is 64-bit: x =
    // 2147483640 and width 20 would exceed an int, so the position stops at 2147483647.
    m_penPos = QPoint(saturate(x + width), y);

    PixelTarget t = target();
    if (t.empty() || text.isEmpty())
        return;
    if (Brush.Style() == bsSolid)
        t.fill(x, y, x + width, y + height, t.pixelValue(toQRgb(Brush.Color())));
    // Glyphs may overhang their cell a little (italics); allow a cell's height either side.
    if (qint64(x) - height >= t.width || qint64(y) - height >= t.height ||
        x + width + height <= 0 || y + 2 * height <= 0)
        return;

    {
        // The enclosing scope ends the painter before the pixels are fetched again below.
        QPainter painter(&m_surface);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(toQRgb(Font.Color())));
        // drawText expects the baseline, while y is the top of the cell: y = 10 with an ascent of
        // 12 gives 22.
        painter.drawText(x, y + metrics.ascent(), text);
        if (overstrike)
            painter.drawText(x + 1, y + metrics.ascent(), text);
    }

    if (fiveBits()) {
        // Painting may have detached the image, so the pixel pointer is taken again. With y = 10
        // and height 16, rows 0 to 41 are cut back, the same overhang that the visibility test
        // above allows.
        PixelTarget after = target();
        const qint64 first = std::max<qint64>(qint64(y) - height, 0);
        const qint64 end = std::min<qint64>(qint64(y) + 2 * height, after.height);
        for (qint64 row = first; row < end; ++row) {
            std::uint32_t *line = after.bits + row * after.stride;
            for (int col = 0; col < after.width; ++col)
                line[col] = widened555(line[col]);
        }
    }
}

void TCanvas::CopyRect(const QRect &dest, const TCanvas &source, const QRect &sourceRect)
{
    // This must come before the source is looked at: when both are one surface, it may convert the
    // very image that is then read.
    PixelTarget t = target();
    if (t.empty())
        return;
    const QImage *from = &source.m_surface;
    QImage converted;
    if (!from->isNull() && !isDirectFormat(from->format())) {
        // The source is const, so a copy is converted; it lives to the end of the function because
        // src may point into it.
        converted = from->convertToFormat(QImage::Format_RGB32);
        from = &converted;
    }
    if (from->isNull())
        return;

    // Sizes are meant to be equal; where they differ the common top-left part is copied.
    const qint64 dl = dest.left();
    const qint64 dt = dest.top();
    const qint64 sl = sourceRect.left();
    const qint64 st = sourceRect.top();
    const qint64 w = std::min(qint64(dest.right()) - dl, qint64(sourceRect.right()) - sl) + 1;
    const qint64 h = std::min(qint64(dest.bottom()) - dt, qint64(sourceRect.bottom()) - st) + 1;
    if (w <= 0 || h <= 0)
        return;
    // i0 to i1 are the columns of the block that lie inside both images. With dl = -5, sl = 2, w =
    // 10 and a source 9 wide, i0 is 5 and i1 at most 7: source columns 7 and 8 go to columns 0 and
    // 1.
    const qint64 i0 = std::max({qint64(0), -dl, -sl});
    const qint64 i1 = std::min({w, qint64(t.width) - dl, qint64(from->width()) - sl});
    const qint64 j0 = std::max({qint64(0), -dt, -st});
    const qint64 j1 = std::min({h, qint64(t.height) - dt, qint64(from->height()) - st});
    if (i0 >= i1 || j0 >= j1)
        return;

    QImage part;
    const std::uint32_t *src = nullptr;
    qsizetype srcStride = 0;
    // Comparing image addresses also catches two different canvases on the same QImage.
    if (from == &m_surface) {
        // copying within one surface: read a snapshot, so overlapping rectangles work
        part = m_surface.copy(int(sl + i0), int(st + j0), int(i1 - i0), int(j1 - j0));
        src = reinterpret_cast<const std::uint32_t *>(part.constBits());
        srcStride = part.bytesPerLine() / 4;
    } else {
        srcStride = from->bytesPerLine() / 4;
        src = reinterpret_cast<const std::uint32_t *>(from->constBits()) + (st + j0) * srcStride +
              (sl + i0);
    }
    std::uint32_t *dst = t.bits + (dt + j0) * t.stride + (dl + i0);
    // The brush colour is the pattern and is passed even for a clear brush; it matters only for
    // codes outside the five named ones.
    rasterCopy(dst, t.stride, src, srcStride, int(i1 - i0), int(j1 - j0), CopyMode,
               toQRgb(Brush.Color()), t.fiveBits);
}
