#include "toolkit/graphics/tfont.h"

#include <QCoreApplication>
#include <QFile>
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
    // The packaged files register under the Windows names, "MS Sans Serif" and "Small Fonts",
    // each with a single bitmap strike (13 and 11 pixels: the cells of "MS Sans Serif" at
    // height -11 and "Small Fonts" at -9, as on Windows). A negative height is the character
    // height without the internal leading, which in both fonts is about a fifth of it, so the
    // pixel size asked of Qt is the cell height -height * 6 / 5 (-11 -> 13, -9 -> 11, -8 -> 10);
    // a positive height already is the cell height. Qt picks the strike nearest to it.
    QFont font;
    font.setFamilies({m_name, defaultFamily});
    int pixels = 13;
    if (m_height < 0)
        pixels = int((-qint64(m_height) * 6 + 2) / 5);
    else if (m_height > 0)
        pixels = m_height;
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
        for (const QString &file : {u"/usr/share/wine/fonts/ms_sans_serif.ttf"_s,
                                    u"/usr/share/wine/fonts/small_fonts.ttf"_s}) {
            if (!QFile::exists(file) || QFontDatabase::addApplicationFont(file) < 0)
                all = false;
        }
        return all;
    }();
    return registered;
}
