#include "toolkit/look/pixel_fonts.h"

#include "toolkit/graphics/tfont.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// True if the widget's font was replaced by its pixel font.
bool applyTo(QWidget *widget)
{
    if (!widget->testAttribute(Qt::WA_SetFont))
        return false;
    // A widget's font also carries what it inherits: one already in pixels came from a parent
    // done before it (with the widget's own style on top) and is right as it is.
    const QFont font = widget->font();
    if (!(font.resolveMask() & QFont::FamiliesResolved) || font.pixelSize() > 0)
        return false;
    const QString family = font.family();
    if (family != u"MS Sans Serif"_s && family != u"Small Fonts"_s)
        return false;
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
    return true;
}

} // namespace

void applyPixelFonts(QWidget *root)
{
    applyTo(root);
    for (QWidget *child : root->findChildren<QWidget *>())
        applyTo(child);
}

PixelFontsAsSet::PixelFontsAsSet()
{
    QCoreApplication::instance()->installEventFilter(this);
}

PixelFontsAsSet::~PixelFontsAsSet() = default;

bool PixelFontsAsSet::eventFilter(QObject *watched, QEvent *event)
{
    // The widget has already seen the change to its pixel font; the point font's change is
    // stale by then and goes no further.
    if (event->type() == QEvent::FontChange && watched->isWidgetType())
        return applyTo(static_cast<QWidget *>(watched));
    return false;
}
