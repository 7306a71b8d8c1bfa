/*
 * Walks a widget and all its descendants, and where one of two pixel families was set on a widget
 * itself, replaces that font with one built through TFont, carrying over size, bold and italic.
 */
#include "toolkit/controls/pixel_fonts.h"

#include "toolkit/graphics/tfont.h"

#include <QWidget>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

void applyTo(QWidget *widget)
{
    // A font merely inherited is left alone; only one set on the widget counts.
    if (!widget->testAttribute(Qt::WA_SetFont))
        return;
    const QFont font = widget->font();
    if (!(font.resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved)))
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
