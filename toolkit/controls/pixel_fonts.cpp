#include "toolkit/controls/pixel_fonts.h"

#include "toolkit/graphics/tfont.h"

#include <QWidget>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

void applyTo(QWidget *widget)
{
    if (!widget->testAttribute(Qt::WA_SetFont))
        return;
    // A widget's font also carries what it inherits: one already in pixels came from a parent
    // done before it (with the widget's own style on top) and is right as it is.
    const QFont font = widget->font();
    if (!(font.resolveMask() & QFont::FamiliesResolved) || font.pixelSize() > 0)
        return;
    const QString family = font.family();
    if (family != u"MS Sans Serif"_s && family != u"Small Fonts"_s)
        return;
    TFont pixelFont;
    pixelFont.SetName(family);
    pixelFont.SetSize(int(std::lround(font.pointSizeF())));
    TFontStyles style = 0;
    if (font.bold())
        style |= fsBold;
    if (font.italic())
        style |= fsItalic;
    pixelFont.SetStyle(style);
    widget->setFont(pixelFont.toQFont());
}

} // namespace

void applyPixelFonts(QWidget *root)
{
    applyTo(root);
    for (QWidget *child : root->findChildren<QWidget *>())
        applyTo(child);
}
