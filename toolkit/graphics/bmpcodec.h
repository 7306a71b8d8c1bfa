#pragma once

#include "toolkit/graphics/tbitmap.h"

#include <QByteArray>
#include <QImage>

// Windows BMP files as the bitmap stores them: 16-bit (X1R5G5B5) or 24-bit, uncompressed,
// bottom-up.
QByteArray encodeBmp(const QImage &image, TPixelFormat format);

struct DecodedBmp
{
    QImage image; // Format_RGB32
    TPixelFormat format = pf24bit;
};

// Reads 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed (16 and 32 bits also with
// 5-5-5, 5-6-5 or 8-8-8 bit fields), bottom-up or top-down. Throws EInvalidGraphic for
// anything else and for every file whose parts do not lie within the data.
DecodedBmp decodeBmp(const QByteArray &data);
