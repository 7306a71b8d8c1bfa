#pragma once

#include "toolkit/graphics/tbitmap.h"

#include <QString>

#include <optional>

class THemisphereButton;

// The button's element of a Qt Designer layout: <widget class="THemisphereButton" name="...">
// with its geometry, its tool-tip when it has one, its properties in their stored order and
// the pseudo-properties GlyphValid, ImageOut, ImageIn, ImageMask and, only while GlyphValid
// is true, ImageGlyph. With imageFormat the images are stored in that pixel format (the
// program's own layouts keep them at 16 bits per pixel).
QString writeButtonXml(const THemisphereButton &button,
                       std::optional<TPixelFormat> imageFormat = std::nullopt);

// Reads such an element into button the way uic's setupUi does: inside the layout-loading
// state, geometry first, then every property in the order found. Returns false, with a
// message in error, when the text is not such an element; properties read before the fault
// stay set.
bool readButtonXml(const QString &text, THemisphereButton &button, QString *error = nullptr);
