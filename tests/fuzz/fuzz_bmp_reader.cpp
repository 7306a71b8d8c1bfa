// The BMP reader of TBitmap on any block. A block it refuses gives EInvalidGraphic with a
// German reason and leaves the bitmap as it was (size, pixel format, pixels); a block it reads
// gives opaque pixels (on 5-5-5 colours for a 16-bit bitmap) that survive a save and a load
// unchanged, and saving again writes the same bytes.
#include "tests/fuzz/fuzz_check.h"
#include "toolkit/graphics/pixeltarget.h"
#include "toolkit/graphics/tbitmap.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <string>

namespace {

std::string sizeOf(const TBitmap &bitmap)
{
    return std::to_string(bitmap.Width()) + " x " + std::to_string(bitmap.Height()) +
           (bitmap.PixelFormat() == pf16bit ? " at 16 bits" : " at 24 bits");
}

bool sameBitmap(const TBitmap &a, const TBitmap &b)
{
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           a.PixelFormat() == b.PixelFormat() && a.image() == b.image();
}

bool validUtf8(const std::string &text)
{
    return QString::fromUtf8(text).toUtf8() == QByteArray::fromStdString(text);
}

void requireStoredForm(const TBitmap &bitmap)
{
    const QImage &image = bitmap.image();
    FUZZ_REQUIRE(image.format() == QImage::Format_RGB32, sizeOf(bitmap));
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            FUZZ_REQUIRE(qAlpha(line[x]) == 255, "a pixel that is not opaque");
            if (bitmap.PixelFormat() == pf16bit)
                FUZZ_REQUIRE(line[x] == widened555(line[x]), "a 16-bit pixel beyond 5-5-5");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray block(reinterpret_cast<const char *>(data), qsizetype(size));

    // The bitmap a refused block must leave alone: its own size, format and pixels.
    TBitmap bitmap(5, 3, size % 2 ? pf16bit : pf24bit);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            bitmap.image().setPixel(x, y, qRgb(x * 50, y * 100, 200));
    bitmap.normalizePixels();
    TBitmap before(5, 3, bitmap.PixelFormat());
    before.image() = bitmap.image().copy();

    try {
        bitmap.LoadFromStream(block);
    } catch (const EInvalidGraphic &error) {
        const std::string message = error.what();
        const std::string prefix = "Ungültiges Bitmap-Format: ";
        FUZZ_REQUIRE(message.starts_with(prefix) && message.size() > prefix.size(), message);
        FUZZ_REQUIRE(validUtf8(message), message);
        FUZZ_REQUIRE(sameBitmap(bitmap, before), "refused, yet changed to " + sizeOf(bitmap));
        return 0;
    }

    if (block.isEmpty()) {
        FUZZ_REQUIRE(bitmap.Empty() && bitmap.Width() == 0 && bitmap.Height() == 0, sizeOf(bitmap));
        return 0;
    }
    FUZZ_REQUIRE(bitmap.Width() >= 1 && bitmap.Width() <= 16384 && bitmap.Height() >= 1 &&
                     bitmap.Height() <= 16384,
                 sizeOf(bitmap));
    const bool sixteenBits = block.size() >= 30 && data[28] == 16 && data[29] == 0;
    FUZZ_REQUIRE((bitmap.PixelFormat() == pf16bit) == sixteenBits, sizeOf(bitmap));
    requireStoredForm(bitmap);

    const QByteArray saved = bitmap.SaveToStream();
    const int bits = sixteenBits ? 16 : 24;
    const qsizetype stride = (qsizetype(bitmap.Width()) * bits + 31) / 32 * 4;
    FUZZ_REQUIRE(saved.size() == 54 + stride * bitmap.Height(), sizeOf(bitmap));

    TBitmap reloaded;
    try {
        reloaded.LoadFromStream(saved);
    } catch (const EInvalidGraphic &error) {
        propertyBroken("a saved bitmap loads again", error.what());
    }
    FUZZ_REQUIRE(sameBitmap(reloaded, bitmap), sizeOf(bitmap) + " reloaded as " + sizeOf(reloaded));
    FUZZ_REQUIRE(reloaded.SaveToStream() == saved, "a second save wrote other bytes");
    return 0;
}
