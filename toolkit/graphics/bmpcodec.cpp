/*
 * Turns images into Windows BMP bytes and back. encodeBmp lays down a 54-byte header and then the
 * rows, bottom row first. decodeBmp works from the front: its checks cover the bytes that later
 * reads touch, because Reader itself checks nothing, and a failed check leaves through refuse,
 * which throws. The image is allocated only after header, masks, palette and pixel range have
 * passed, so the pixel loop needs no bounds checks. The order of checks and reads must therefore
 * be kept.
 */
#include "toolkit/graphics/bmpcodec.h"

#include "toolkit/graphics/pixeltarget.h"

#include <QString>

#include <cstdint>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 fileHeaderSize = 14;
constexpr qint64 infoHeaderSize = 40;
constexpr qint64 maxDimension = 16384;
constexpr std::uint32_t biRgb = 0;
constexpr std::uint32_t biBitfields = 3;

[[noreturn]] void refuse(const QString &why)
{
    throw EInvalidGraphic((u"Ungültiges Bitmap-Format: "_s + why).toStdString());
}

void put16(char *p, std::uint16_t v)
{
    p[0] = char(v & 0xFF);
    p[1] = char(v >> 8);
}

void put32(char *p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char(v >> (8 * i) & 0xFF);
}

// Little-endian reads at offsets the caller has checked to lie within the data.
class Reader
{
public:
    // Keeps a bare pointer into data, so the array must outlive the reader and stay unmodified.
    explicit Reader(const QByteArray &data)
        : m_bytes(reinterpret_cast<const std::uint8_t *>(data.constData())), m_size(data.size())
    {}
    qint64 size() const { return m_size; }
    const std::uint8_t *at(qint64 offset) const { return m_bytes + offset; }
    std::uint16_t u16(qint64 offset) const
    {
        return std::uint16_t(m_bytes[offset] | m_bytes[offset + 1] << 8);
    }
    std::uint32_t u32(qint64 offset) const
    {
        return std::uint32_t(m_bytes[offset]) | std::uint32_t(m_bytes[offset + 1]) << 8 |
               std::uint32_t(m_bytes[offset + 2]) << 16 | std::uint32_t(m_bytes[offset + 3]) << 24;
    }
    std::int32_t i32(qint64 offset) const { return std::int32_t(u32(offset)); }

private:
    const std::uint8_t *m_bytes;
    qint64 m_size;
};

// Rows are padded to whole 32-bit units. A 24-bit row of 3 pixels has 72 bits: (72 + 31) / 32 = 3
// units, so 12 bytes, of which 9 carry colour.
qint64 rowBytes(qint64 width, int bitsPerPixel)
{
    return (width * bitsPerPixel + 31) / 32 * 4;
}

struct Fields
{
    std::uint32_t red, green, blue;
};

// One colour channel of a 16- or 32-bit pixel: a contiguous run of five, six or eight bits,
// widened to 8 bits by repeating its top bits, as a screen shows it (a 5-bit value c becomes
// (c << 3) | (c >> 2), so 31 reads 255).
class Channel
{
public:
    // The mask must have a bit set, or the search for its lowest one finds no end. For 0x07E0 the
    // run starts at bit 5 and is 6 bits long, giving m_widen 2 and m_refill 4; full green 63 then
    // becomes 63 << 2 | 63 >> 4 = 255. An 8-bit run gets m_widen 0 and m_refill 8 and passes
    // unchanged.
    explicit Channel(std::uint32_t mask) : m_mask(mask)
    {
        while (!(mask >> m_shift & 1))
            ++m_shift;
        int bits = 0;
        while (m_shift + bits < 32 && (mask >> (m_shift + bits) & 1))
            ++bits;
        m_narrow = bits > 8 ? bits - 8 : 0;
        bits -= m_narrow;
        m_widen = 8 - bits;
        m_refill = bits - m_widen;
    }
    int operator()(std::uint32_t pixel) const
    {
        const std::uint32_t c = (pixel & m_mask) >> m_shift >> m_narrow;
        return int(c << m_widen | c >> m_refill);
    }

private:
    std::uint32_t m_mask;
    int m_shift = 0;
    int m_narrow = 0;
    int m_widen = 0;
    int m_refill = 0;
};

} // namespace

QByteArray encodeBmp(const QImage &image, TPixelFormat format)
{
    // An empty image gives an empty array, not a header without pixels.
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return {};
    // Both formats hold one QRgb per pixel, which the row loop reads directly; alpha is not
    // written.
    const QImage rgb =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
            ? image
            : image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    const int bits = format == pf16bit ? 16 : 24;
    const qint64 stride = rowBytes(width, bits);
    const qint64 imageSize = stride * height;
    const qint64 offset = fileHeaderSize + infoHeaderSize;
    // The zero fill supplies the row padding and the header fields not set below.
    QByteArray out(offset + imageSize, '\0');
    char *p = out.data();

    p[0] = 'B';
    p[1] = 'M';
    put32(p + 2, std::uint32_t(offset + imageSize));
    put32(p + 10, std::uint32_t(offset));
    put32(p + 14, std::uint32_t(infoHeaderSize));
    put32(p + 18, std::uint32_t(width));
    put32(p + 22, std::uint32_t(height));
    put16(p + 26, 1);
    put16(p + 28, std::uint16_t(bits));
    put32(p + 30, biRgb);
    put32(p + 34, std::uint32_t(imageSize));

    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(height - 1 - y));
        char *row = p + offset + y * stride;
        for (int x = 0; x < width; ++x) {
            const QRgb c = line[x];
            if (bits == 16) {
                // Red 255, green 128, blue 8 become 31, 16 and 1, packed as 0x7C00 | 0x0200 |
                // 0x0001 = 0x7E01; the top bit stays 0.
                const auto v =
                    std::uint16_t((qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3);
                put16(row + 2 * x, v);
            } else {
                row[3 * x] = char(qBlue(c));
                row[3 * x + 1] = char(qGreen(c));
                row[3 * x + 2] = char(qRed(c));
            }
        }
    }
    return out;
}

DecodedBmp decodeBmp(const QByteArray &data)
{
    const Reader in(data);
    // The four extra bytes cover the header size read at offset 14.
    if (in.size() < fileHeaderSize + 4)
        refuse(u"die Daten sind zu kurz"_s);
    if (in.at(0)[0] != 'B' || in.at(0)[1] != 'M')
        refuse(u"die Kennung \u201eBM\u201c fehlt"_s);
    const qint64 pixelOffset = in.u32(10);
    const qint64 headerSize = in.u32(14);
    // A header of at least 40 bytes contains the fields read below, which end at offset 49; the
    // next check puts that header inside the data.
    if (headerSize < infoHeaderSize || headerSize > 1024)
        refuse(u"nicht unterstützter Bildkopf"_s);
    if (fileHeaderSize + headerSize > in.size())
        refuse(u"der Bildkopf ist unvollständig"_s);

    const qint64 width = in.i32(18);
    // Held in 64 bits so that negating the lowest 32-bit value cannot overflow.
    const qint64 rawHeight = in.i32(22);
    const bool topDown = rawHeight < 0;
    const qint64 height = topDown ? -rawHeight : rawHeight;
    const int planes = in.u16(26);
    const int bits = in.u16(28);
    const std::uint32_t compression = in.u32(30);
    const qint64 declaredImageSize = in.u32(34);
    const qint64 colorsUsed = in.u32(46);

    // These limits also keep stride * height at no more than 65536 * 16384 bytes, far within 64
    // bits.
    if (width <= 0 || height <= 0 || width > maxDimension || height > maxDimension)
        refuse(u"ungültige Bildgröße %1 × %2"_s.arg(width).arg(rawHeight));
    if (planes != 1)
        refuse(u"%1 Farbebenen statt einer"_s.arg(planes));
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        refuse(u"nicht unterstützte Farbtiefe von %1 Bit"_s.arg(bits));

    qint64 tableOffset = fileHeaderSize + headerSize;
    Fields fields{0x7C00, 0x03E0, 0x001F};
    if (bits == 32)
        fields = {0xFF0000, 0x00FF00, 0x0000FF};
    if (compression == biBitfields && (bits == 16 || bits == 32)) {
        // The masks start at offset 54 either way: behind a 40-byte header, where they push the
        // colour table back by 12 bytes, or inside a longer one, which already counts them.
        qint64 maskOffset = fileHeaderSize + infoHeaderSize;
        if (headerSize == infoHeaderSize)
            tableOffset += 12;
        if (maskOffset + 12 > in.size())
            refuse(u"die Farbmasken fehlen"_s);
        fields = {in.u32(maskOffset), in.u32(maskOffset + 4), in.u32(maskOffset + 8)};
        const bool supported =
            bits == 16 ? (fields.red == 0x7C00 && fields.green == 0x03E0 && fields.blue == 0x1F) ||
                             (fields.red == 0xF800 && fields.green == 0x07E0 && fields.blue == 0x1F)
                       : fields.red == 0xFF0000 && fields.green == 0xFF00 && fields.blue == 0xFF;
        if (!supported)
            refuse(u"nicht unterstützte Farbmasken"_s);
    } else if (compression != biRgb) {
        refuse(u"nicht unterstützte Kompression %1"_s.arg(compression));
    }

    QRgb palette[256] = {};
    qint64 paletteSize = 0;
    if (bits <= 8) {
        // Zero stands for the full table, so 16 entries at 4 bits. The limit of 2^bits also keeps
        // the loop below within palette.
        paletteSize = colorsUsed == 0 ? qint64(1) << bits : colorsUsed;
        if (paletteSize > (qint64(1) << bits))
            refuse(u"die Farbtabelle ist zu groß"_s);
        if (tableOffset + 4 * paletteSize > in.size())
            refuse(u"die Farbtabelle liegt außerhalb der Daten"_s);
        for (qint64 i = 0; i < paletteSize; ++i) {
            const std::uint8_t *q = in.at(tableOffset + 4 * i);
            palette[i] = qRgb(q[2], q[1], q[0]);
        }
        tableOffset += 4 * paletteSize;
    }

    const qint64 stride = rowBytes(width, bits);
    // A gap between the tables and the pixels is accepted, an overlap is not.
    if (pixelOffset < tableOffset || pixelOffset > in.size())
        refuse(u"der Beginn der Bildpunkte liegt außerhalb der Daten"_s);
    // The size computed from the dimensions decides what is read; the declared one may be zero,
    // but otherwise must fit too.
    if (pixelOffset + stride * height > in.size() ||
        (declaredImageSize != 0 && pixelOffset + declaredImageSize > in.size()))
        refuse(u"die Bildpunkte sind unvollständig"_s);

    DecodedBmp result;
    result.format = bits == 16 ? pf16bit : pf24bit;
    result.image = QImage(int(width), int(height), QImage::Format_RGB32);
    if (result.image.isNull())
        refuse(u"das Bild ist zu groß für den Speicher"_s);
    // Built for every depth, which works because fields has nonzero defaults; only 16- and 32-bit
    // pixels use them.
    const Channel red(fields.red);
    const Channel green(fields.green);
    const Channel blue(fields.blue);
    for (qint64 y = 0; y < height; ++y) {
        const std::uint8_t *row = in.at(pixelOffset + y * stride);
        auto *line =
            reinterpret_cast<QRgb *>(result.image.scanLine(int(topDown ? y : height - 1 - y)));
        for (qint64 x = 0; x < width; ++x) {
            QRgb c = 0;
            switch (bits) {
            case 1:
            case 4:
            case 8: {
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 gives bit 12, so
                // byte 1 with shift 0, its low half; x = 2 gives shift 4, the high half.
                const qint64 bit = x * bits;
                const int shift = 8 - bits - int(bit % 8);
                const int index = row[bit / 8] >> shift & ((1 << bits) - 1);
                // An index beyond a shortened table shows black instead of failing the whole file.
                c = index < paletteSize ? palette[index] : qRgb(0, 0, 0);
                break;
            }
            case 16: {
                const std::uint32_t v = std::uint32_t(row[2 * x] | row[2 * x + 1] << 8);
                // The 6-bit green of 5-6-5 data is cut to the five bits the bitmap holds.
                c = widened555(qRgb(red(v), green(v), blue(v)));
                break;
            }
            case 24:
                c = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                break;
            default: {
                // The fourth byte is left out; the pixel is made opaque below whatever it holds.
                const std::uint32_t v = std::uint32_t(row[4 * x]) |
                                        std::uint32_t(row[4 * x + 1]) << 8 |
                                        std::uint32_t(row[4 * x + 2]) << 16;
                c = qRgb(red(v), green(v), blue(v));
                break;
            }
            }
            line[x] = c | 0xFF000000;
        }
    }
    return result;
}
