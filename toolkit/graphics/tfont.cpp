#include "toolkit/graphics/tfont.h"

#include "toolkit/graphics/pixel_font_data.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

const QString defaultFamily = u"MS Sans Serif"_s;

// a * b / c rounded to the nearest integer, halves away from zero: the rounding of the classic
// point/pixel conversions.
int mulDiv(int a, int b, int c)
{
    const qint64 n = qint64(a) * b;
    const qint64 q = (2 * (n < 0 ? -n : n) + c) / (2 * qint64(c));
    return int(n < 0 ? -q : q);
}

// The strike a classic program gets for a pixel font: the largest whose cell is not taller than
// asked for, else the smallest. Null for a font that is not one of the pixel fonts.
const PixelFontFace *strikeFor(const QString &name, int pixels)
{
    const PixelFontFace *best = nullptr;
    for (const PixelFontFace &face : pixelFontFaces()) {
        if (face.bold || name != QLatin1StringView(face.windowsName))
            continue;
        const bool fits = face.pixelSize <= pixels;
        const bool bestFits = best && best->pixelSize <= pixels;
        if (!best || (fits && (!bestFits || face.pixelSize > best->pixelSize)) ||
            (!fits && !bestFits && face.pixelSize < best->pixelSize))
            best = &face;
    }
    return best;
}

} // namespace

TFont::TFont() : m_name(defaultFamily)
{}

int TFont::Size() const
{
    return -mulDiv(m_height, 72, 96);
}

void TFont::SetSize(int points)
{
    m_height = -mulDiv(points, 96, 72);
}

QFont TFont::toQFont() const
{
    // A negative height is the character height without the internal leading, which in both
    // pixel fonts is about a fifth of it, so the cell height is -height * 6 / 5 (-11 -> 13,
    // -13 -> 16, -9 -> 11, -8 -> 10); a positive height already is the cell height. A pixel
    // font is drawn at the size of the strike chosen for that cell ("MS Sans Serif" 13, 16 or
    // 20, "Small Fonts" 11 pixels), never scaled: its faces are that strike's pixels.
    QFont font;
    int pixels = 13;
    if (m_height < 0)
        pixels = int((-qint64(m_height) * 6 + 2) / 5);
    else if (m_height > 0)
        pixels = m_height;
    if (const PixelFontFace *strike = strikeFor(m_name, pixels)) {
        // The strike alone: the two pixel fonts cover the same characters but for a handful,
        // and a second family would cost working out the system's fallbacks every time a
        // face is loaded; alone, they are worked out only once a character is missing.
        font.setFamily(QString::fromLatin1(strike->family));
        pixels = strike->pixelSize;
    } else {
        font.setFamilies({m_name, defaultFamily});
    }
    font.setPixelSize(qBound(1, pixels, 4096));
    font.setBold(m_style & fsBold);
    font.setItalic(m_style & fsItalic);
    font.setUnderline(m_style & fsUnderline);
    font.setStrikeOut(m_style & fsStrikeOut);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

bool registerPixelFonts()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    static const bool registered = [] {
        bool all = true;
        for (const PixelFontFace &face : pixelFontFaces()) {
            const QByteArray data = QByteArray::fromRawData(
                reinterpret_cast<const char *>(face.data), qsizetype(face.size));
            if (QFontDatabase::addApplicationFontFromData(data) < 0)
                all = false;
        }
        return all;
    }();
    return registered;
}
