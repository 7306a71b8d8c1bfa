/*
 * Builds a fixed set of widget colours in two passes: first the same values for three colour
 * groups, then a few overrides for the disabled one. The colours are constants, so each call
 * yields an equal palette; ClassicStyle's event filter relies on that when it compares the
 * application's palette with a fresh one.
 */
#include "toolkit/look/classic_palette.h"

QPalette classicPalette()
{
    const QColor black(0x00, 0x00, 0x00);
    const QColor white(0xFF, 0xFF, 0xFF);
    const QColor face(0xEF, 0xEF, 0xEF);
    QPalette palette;
    // Disabled is included so that roles not overridden below, such as Button and Window, match
    // the enabled look.
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, black);
        palette.setColor(group, QPalette::Button, face);
        palette.setColor(group, QPalette::Light, white);
        palette.setColor(group, QPalette::Midlight, QColor(0xCA, 0xCA, 0xCA));
        palette.setColor(group, QPalette::Dark, QColor(0x9F, 0x9F, 0x9F));
        palette.setColor(group, QPalette::Mid, QColor(0xB8, 0xB8, 0xB8));
        palette.setColor(group, QPalette::Text, black);
        palette.setColor(group, QPalette::BrightText, white);
        palette.setColor(group, QPalette::ButtonText, black);
        palette.setColor(group, QPalette::Base, white);
        palette.setColor(group, QPalette::Window, face);
        palette.setColor(group, QPalette::Shadow, QColor(0x76, 0x76, 0x76));
        palette.setColor(group, QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
        palette.setColor(group, QPalette::HighlightedText, white);
        palette.setColor(group, QPalette::Link, QColor(0x00, 0x00, 0xFF));
        palette.setColor(group, QPalette::LinkVisited, QColor(0xFF, 0x00, 0xFF));
        palette.setColor(group, QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7));
        palette.setColor(group, QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xDC));
        palette.setColor(group, QPalette::ToolTipText, black);
        // Alpha 0x80 is 128 of 255, about half-opaque black.
        palette.setColor(group, QPalette::PlaceholderText, QColor(0x00, 0x00, 0x00, 0x80));
    }
    // Disabled controls: grey text and marks on the face colour.
    const QColor greyText(0xBE, 0xBE, 0xBE);
    // Must come after the loop, which would otherwise turn these roles back to black and 0x9F.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Dark})
        palette.setColor(QPalette::Disabled, role, greyText);
    // The same colour as Window, so a disabled field loses its white ground.
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    palette.setColor(QPalette::Disabled, QPalette::Shadow, QColor(0xB1, 0xB1, 0xB1));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
    return palette;
}
