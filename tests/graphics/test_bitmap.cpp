/*
 * Builds bitmaps and hand-made BMP files and compares pixels and saved bytes with values worked
 * out in advance. The tests drive TBitmap through resizing, its canvas, SaveToStream and
 * LoadFromStream, and read results back with Pixel or with the little-endian readers below. A slot
 * whose name ends in _data fills a table, and Qt Test runs the slot of the same name once for each
 * of its rows. BmpFile puts together files in layouts that the saving tests do not produce, and
 * malformed ones as well. Files that are refused must leave the target bitmap as it was.
 */
#include "toolkit/graphics/tbitmap.h"
#include "toolkit/graphics/tcanvas.h"
#include "toolkit/graphics/tfont.h"

#include <QTest>
#include <QtEndian>

#include <climits>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The offset is a byte position from the start of the file and is not checked against the size, so
// tests compare the file size before they read fields.
quint16 u16(const QByteArray &data, int offset)
{
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

quint32 u32(const QByteArray &data, int offset)
{
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

void set16(QByteArray &data, int offset, quint16 value)
{
    qToLittleEndian(value, data.data() + offset);
}

// The type of the value sets how many bytes are written, four here and two in set16. data()
// detaches a shared array first, so a copy can be patched without changing the array it was copied
// from.
void set32(QByteArray &data, int offset, quint32 value)
{
    qToLittleEndian(value, data.data() + offset);
}

// A BMP file put together field by field: the headers, then `extra` (colour table or bit
// fields), then the rows as given.
struct BmpFile
{
    // The tests fill this struct by position, so the order of the fields is part of its use:
    // width, height, bits, compression, colorsUsed, extra, rows.
    qint32 width = 2;
    qint32 height = 2;
    quint16 bits = 24;
    quint32 compression = 0;
    quint32 colorsUsed = 0;
    QByteArray extra;
    QByteArray rows;

    QByteArray bytes() const
    {
        // 54 bytes are the 14-byte file header and the 40-byte info header. Fields not set below
        // stay 0.
        QByteArray data(54, '\0');
        data[0] = 'B';
        data[1] = 'M';
        const quint32 offset = 54 + quint32(extra.size());
        set32(data, 2, offset + quint32(rows.size()));
        set32(data, 10, offset);
        set32(data, 14, 40);
        set32(data, 18, quint32(width));
        // The cast keeps the bits of a negative height, which marks a file whose rows run from the
        // top down: -2 is stored as 0xFFFFFFFE.
        set32(data, 22, quint32(height));
        set16(data, 26, 1);
        set16(data, 28, bits);
        set32(data, 30, compression);
        set32(data, 34, quint32(rows.size()));
        set32(data, 46, colorsUsed);
        return data + extra + rows;
    }
};

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray data;
    for (int v : values)
        data.append(char(v));
    return data;
}

// Every channel of every pixel is a 5-bit value widened by repeating its top bits.
bool holds555Only(const TBitmap &bitmap)
{
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            for (int shift : {0, 8, 16}) {
                // The shift binds tighter than the mask, so v is one channel. 0x29 passes, since
                // 0x28 | 1 gives 0x29 again; 0x17 fails, since its top five bits widen to 0x10.
                const TColor v = bitmap.Pixel(x, y) >> shift & 0xFF;
                if (v != ((v & 0xF8) | v >> 5))
                    return false;
            }
    return true;
}

using Drawing = std::function<void(TBitmap &)>;

} // namespace

// Lets a test table store a Drawing. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Drawing)

class TestBitmap : public QObject
{
    Q_OBJECT

private slots:
    // Text is drawn with these fonts, so they are registered before the first test; if this fails,
    // Qt Test runs none of the others.
    void initTestCase() { QVERIFY(registerPixelFonts()); }

    void createdWhiteAndResizedKeepingPixels();
    void pixelsOutsideTheImage();
    void sixteenBitKeepsOnly555Values_data();
    void sixteenBitKeepsOnly555Values();

    void savesSixteenBitFile();
    void sixteenBitWhiteAndBlackMaskExactly();
    void savesTwentyFourBitFileWithPaddedRows();
    void emptyBitmapRoundTrip();
    void loadsOtherLayouts_data();
    void loadsOtherLayouts();
    void refusesMalformedFiles_data();
    void refusesMalformedFiles();
};

void TestBitmap::createdWhiteAndResizedKeepingPixels()
{
    TBitmap bitmap(3, 3);
    QCOMPARE(bitmap.Width(), 3);
    QCOMPARE(bitmap.Pixel(1, 1), clWhite);
    QCOMPARE(bitmap.PixelFormat(), pf24bit);
    bitmap.SetPixel(2, 1, clTeal);

    // The sides change in opposite directions: the kept pixel lies in the part common to both
    // sizes, and the new columns must be white.
    bitmap.SetSize(5, 2);
    QCOMPARE(bitmap.Width(), 5);
    QCOMPARE(bitmap.Height(), 2);
    QCOMPARE(bitmap.Pixel(2, 1), clTeal);
    QCOMPARE(bitmap.Pixel(4, 1), clWhite);

    bitmap.SetWidth(0);
    QVERIFY(bitmap.Empty());
    // Growing again from an empty bitmap starts white; the teal pixel set earlier must not come
    // back.
    bitmap.SetSize(3, 3);
    QCOMPARE(bitmap.Pixel(2, 1), clWhite);

    TBitmap empty;
    QVERIFY(empty.Empty());
    QCOMPARE(empty.Pixel(0, 0), clBlack);

    // sized one side at a time: the first side is kept while the other is still 0
    empty.SetWidth(4);
    QVERIFY(empty.Empty());
    QCOMPARE(empty.Width(), 4);
    empty.SetHeight(2);
    QCOMPARE(empty.Width(), 4);
    QCOMPARE(empty.Height(), 2);
    QCOMPARE(empty.Pixel(3, 1), clWhite);
    QCOMPARE(TBitmap(7, 0).Width(), 7);
}

void TestBitmap::pixelsOutsideTheImage()
{
    TBitmap bitmap(2, 2);
    // The last point would overflow an index calculated before the range check. Writes outside are
    // dropped and reads outside give black, and the loop below shows that no write landed on
    // another pixel.
    for (const QPoint &p :
         {QPoint(-1, 0), QPoint(0, -1), QPoint(2, 0), QPoint(0, 2), QPoint(INT_MIN, INT_MAX)}) {
        bitmap.SetPixel(p.x(), p.y(), clNavy);
        QCOMPARE(bitmap.Pixel(p.x(), p.y()), clBlack);
    }
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            QCOMPARE(bitmap.Pixel(x, y), clWhite);
}

void TestBitmap::sixteenBitKeepsOnly555Values_data()
{
    // No channel of this colour is a widened 5-bit value, so an unreduced pixel is noticed.
    // Reduced, 0x17 is 2 and widens to 0x10, 0x2F is 5 and gives 0x29, and 0x99 is 19 and gives
    // 0x9C.
    constexpr TColor odd = RGB(0x17, 0x2F, 0x99);
    QTest::addColumn<Drawing>("draw");
    QTest::addColumn<TColor>("expected"); // at (4, 4)

    QTest::newRow("SetPixel") << Drawing([](TBitmap &b) { b.SetPixel(4, 4, odd); })
                              << RGB(0x10, 0x29, 0x9C);
    QTest::newRow("Ellipse") << Drawing([](TBitmap &b) {
        b.Canvas().Brush.SetColor(odd);
        b.Canvas().Ellipse(0, 0, 9, 9);
    }) << RGB(0x10, 0x29, 0x9C);
    // The source has 24 bits, so the reduction has to happen on the way into the 16-bit target.
    // Inverting before or after it gives the same colour: 0x10 and 0xEF are complements.
    QTest::newRow("NOTSRCCOPY") << Drawing([](TBitmap &b) {
        TBitmap source(9, 9);
        source.Canvas().Brush.SetColor(odd);
        source.Canvas().FillRect(QRect(0, 0, 9, 9));
        b.Canvas().CopyMode = NOTSRCCOPY;
        b.Canvas().CopyRect(QRect(0, 0, 9, 9), source.Canvas(), QRect(0, 0, 9, 9));
    }) << RGB(0xEF, 0xD6, 0x63);
    QTest::newRow("TextOut") << Drawing([](TBitmap &b) {
        b.Canvas().Brush.SetColor(odd);
        b.Canvas().Font.SetColor(RGB(1, 2, 3));
        b.Canvas().TextOut(0, -2, u"WWW"_s);
    }) << TColor(0);
    QTest::newRow("switched from 24 bits") << Drawing([](TBitmap &b) {
        b.SetPixelFormat(pf24bit);
        b.SetPixel(4, 4, odd);
        b.SetPixelFormat(pf16bit);
    }) << RGB(0x10, 0x29, 0x9C);
}

void TestBitmap::sixteenBitKeepsOnly555Values()
{
    QFETCH(Drawing, draw);
    QFETCH(TColor, expected);
    TBitmap bitmap(9, 9, pf16bit);
    draw(bitmap);
    QVERIFY(holds555Only(bitmap));
    // An expected 0 marks a row that names no colour for (4, 4), as for text, where that pixel
    // depends on the glyphs. A drawing that should give black there can't be checked this way.
    if (expected != 0)
        QCOMPARE(bitmap.Pixel(4, 4), expected);
}

void TestBitmap::savesSixteenBitFile()
{
    TBitmap bitmap(25, 25, pf16bit);
    bitmap.Canvas().Brush.SetColor(clTeal);
    bitmap.Canvas().Ellipse(0, 0, 25, 25);
    bitmap.SetPixel(0, 24, RGB(0x08, 0x10, 0xF8));
    bitmap.SetPixel(24, 0, RGB(0xF8, 0x00, 0x08));

    const QByteArray file = bitmap.SaveToStream();
    // A row takes 25 * 2 = 50 bytes and is padded to a multiple of four, 52; 25 rows make 1300
    // bytes, and the headers add 54.
    QCOMPARE(file.size(), 1354);
    QCOMPARE(file.left(2), "BM"_ba);
    QCOMPARE(u32(file, 2), 1354u);
    QCOMPARE(u32(file, 6), 0u);
    QCOMPARE(u32(file, 10), 54u);
    QCOMPARE(u32(file, 14), 40u);
    QCOMPARE(u32(file, 18), 25u);
    QCOMPARE(u32(file, 22), 25u);
    QCOMPARE(u16(file, 26), 1);
    QCOMPARE(u16(file, 28), 16);
    QCOMPARE(u32(file, 30), 0u);
    QCOMPARE(u32(file, 34), 1300u);
    // bottom row first; blue in bits 0-4, green 5-9, red 10-14
    QCOMPARE(u16(file, 54), 1 << 10 | 2 << 5 | 31);
    // The top row is stored last, after 24 rows of 52 bytes, and its pixel 24 lies 48 bytes into
    // it.
    QCOMPARE(u16(file, 54 + 24 * 52 + 2 * 24), 31 << 10 | 1);
    QCOMPARE(u16(file, 54 + 50), 0); // padding

    // Starts with another size and depth, so that both must come from the file.
    TBitmap loaded(3, 3);
    loaded.LoadFromStream(file);
    QCOMPARE(loaded.PixelFormat(), pf16bit);
    QCOMPARE(loaded.Width(), 25);
    // Teal's 0x80 is stored as 16 and widens to 0x84; in the same way 0xF8 below comes back as
    // 0xFF.
    QCOMPARE(loaded.Pixel(12, 12), RGB(0, 0x84, 0x84));
    QCOMPARE(loaded.Pixel(0, 24), RGB(0x08, 0x10, 0xFF));
    QCOMPARE(loaded.SaveToStream(), file);
}

// A 16-bit mask, white outside and black inside, is ANDed onto a background: where it is white
// every bit of the background must stay, also after a trip through a 16-bit file.
void TestBitmap::sixteenBitWhiteAndBlackMaskExactly()
{
    constexpr TColor background = RGB(0x17, 0x2F, 0x99);
    TBitmap mask(2, 1, pf16bit);
    mask.SetPixel(1, 0, clBlack);
    const QByteArray file = mask.SaveToStream();
    QCOMPARE(u16(file, 54), 0x7FFF);
    QCOMPARE(u16(file, 56), 0);
    TBitmap stored;
    stored.LoadFromStream(file);

    for (TBitmap *m : {&mask, &stored}) {
        // White must widen to 0xFF in each channel. With 0xF8 the AND would turn the background's
        // 0x17 into 0x10.
        QCOMPARE(m->Pixel(0, 0), clWhite);
        QCOMPARE(m->Pixel(1, 0), clBlack);
        TBitmap screen(2, 1);
        screen.Canvas().Brush.SetColor(background);
        screen.Canvas().FillRect(QRect(0, 0, 2, 1));
        screen.Canvas().CopyMode = SRCAND;
        screen.Canvas().CopyRect(QRect(0, 0, 2, 1), m->Canvas(), QRect(0, 0, 2, 1));
        QCOMPARE(screen.Pixel(0, 0), background);
        QCOMPARE(screen.Pixel(1, 0), clBlack);
    }
}

void TestBitmap::savesTwentyFourBitFileWithPaddedRows()
{
    TBitmap bitmap(3, 2);
    bitmap.SetPixel(0, 0, RGB(1, 2, 3));
    bitmap.SetPixel(2, 1, RGB(0x17, 0x2F, 0x99));
    const QByteArray file = bitmap.SaveToStream();
    // Three pixels take 9 bytes and are padded to 12. The bottom row comes first, with the bytes
    // of a pixel in the order blue, green, red.
    QCOMPARE(file.size(), 54 + 2 * 12);
    QCOMPARE(u16(file, 28), 24);
    QCOMPARE(u32(file, 34), 24u);
    QCOMPARE(file.mid(54, 12), bytes({255, 255, 255, 255, 255, 255, 0x99, 0x2F, 0x17, 0, 0, 0}));
    QCOMPARE(file.mid(66, 3), bytes({3, 2, 1}));

    TBitmap loaded(1, 1, pf16bit);
    loaded.LoadFromStream(file);
    QCOMPARE(loaded.PixelFormat(), pf24bit);
    QCOMPARE(loaded.Pixel(2, 1), RGB(0x17, 0x2F, 0x99));
    QCOMPARE(loaded.SaveToStream(), file);
}

void TestBitmap::emptyBitmapRoundTrip()
{
    TBitmap empty;
    // No pixels give no bytes, not a header with zero sizes. Loading no bytes empties the bitmap,
    // while a file of ten bytes is refused further down.
    QVERIFY(empty.SaveToStream().isEmpty());
    TBitmap bitmap(4, 4);
    bitmap.LoadFromStream(QByteArray());
    QVERIFY(bitmap.Empty());
}

void TestBitmap::loadsOtherLayouts_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<TPixelFormat>("format");
    QTest::addColumn<QList<TColor>>("pixels"); // top row first, left to right

    const QByteArray twoColors = bytes({0, 0, 255, 0, 0, 255, 0, 0}); // red, green
    // The highest bit is the leftmost pixel: 0x40 gives index 0, then 1, so the bottom row is red,
    // green; 0x80 gives green, red for the top row.
    BmpFile mono{2, 2, 1, 0, 2, twoColors, bytes({0x40, 0, 0, 0, 0x80, 0, 0, 0})};
    QTest::newRow("1 bit") << mono.bytes() << pf24bit
                           << QList<TColor>{RGB(0, 255, 0), RGB(255, 0, 0), RGB(255, 0, 0),
                                            RGB(0, 255, 0)};
    BmpFile nibbles{2, 2, 4, 0, 2, twoColors, bytes({0x01, 0, 0, 0, 0x10, 0, 0, 0})};
    QTest::newRow("4 bit") << nibbles.bytes() << pf24bit
                           << QList<TColor>{RGB(0, 255, 0), RGB(255, 0, 0), RGB(255, 0, 0),
                                            RGB(0, 255, 0)};
    // The table has two entries, so index 7 in the top row has no colour and reads as black.
    BmpFile indexed{2, 2, 8, 0, 2, twoColors, bytes({1, 0, 0, 0, 0, 7, 0, 0})};
    QTest::newRow("8 bit, index past the table is black")
        << indexed.bytes() << pf24bit
        << QList<TColor>{RGB(255, 0, 0), clBlack, RGB(0, 255, 0), RGB(255, 0, 0)};
    BmpFile topDown{
        2, -2, 24, 0, 0, {}, bytes({1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0})};
    QTest::newRow("24 bit top-down")
        << topDown.bytes() << pf24bit
        << QList<TColor>{RGB(3, 2, 1), RGB(6, 5, 4), RGB(9, 8, 7), RGB(12, 11, 10)};
    // The fourth byte of each pixel is left out of the colour, and these rows need no padding.
    BmpFile quads{2, 2, 32, 0, 0, {}, bytes({1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0})};
    QTest::newRow("32 bit") << quads.bytes() << pf24bit
                            << QList<TColor>{RGB(9, 8, 7), RGB(12, 11, 10), RGB(3, 2, 1),
                                             RGB(6, 5, 4)};
    const QByteArray masks565 = bytes({0, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0});
    // Channels read as a screen shows them, widened by repeating their top bits; the 6-bit
    // green of 5-6-5 (35) is then cut to what a 16-bit bitmap holds (17 of 31).
    BmpFile bitfields{2, 1, 16, 3, 0, masks565, bytes({0x1F, 0xF8, 0x60, 0x04})};
    // The second pixel is 0x0460, whose green is 35 of 63. Widened to 0x8E and cut to five bits it
    // is 17, which shows as 0x8C.
    QTest::newRow("16 bit 5-6-5") << bitfields.bytes() << pf16bit
                                  << QList<TColor>{RGB(0xFF, 0, 0xFF), RGB(0, 0x8C, 0)};
    BmpFile plain16{2, 1, 16, 0, 0, {}, bytes({0x1F, 0x7C, 0x20, 0x02})};
    QTest::newRow("16 bit 5-5-5") << plain16.bytes() << pf16bit
                                  << QList<TColor>{RGB(0xFF, 0, 0xFF), RGB(0, 0x8C, 0)};
}

void TestBitmap::loadsOtherLayouts()
{
    QFETCH(QByteArray, file);
    QFETCH(TPixelFormat, format);
    QFETCH(QList<TColor>, pixels);
    TBitmap bitmap;
    bitmap.LoadFromStream(file);
    QCOMPARE(bitmap.PixelFormat(), format);
    // This also protects the loop: a bitmap left empty has width 0, and the division below would
    // fail.
    QCOMPARE(bitmap.Width() * bitmap.Height(), pixels.size());
    for (int i = 0; i < pixels.size(); ++i)
        QCOMPARE(bitmap.Pixel(i % bitmap.Width(), i / bitmap.Width()), pixels.at(i));
}

void TestBitmap::refusesMalformedFiles_data()
{
    QTest::addColumn<QByteArray>("file");

    // a valid 4 x 2 16-bit file, 70 bytes
    const QByteArray valid = BmpFile{4, 2, 16, 0, 0, {}, QByteArray(16, '\x11')}.bytes();
    auto with = [&valid](int offset, quint32 value, int size = 4) {
        QByteArray data = valid;
        if (size == 2)
            set16(data, offset, quint16(value));
        else
            set32(data, offset, value);
        return data;
    };

    QTest::newRow("ten bytes") << valid.left(10);
    QTest::newRow("signature") << "BN"_ba + valid.mid(2);
    QTest::newRow("header cut off") << valid.left(40);
    QTest::newRow("last row cut short") << valid.left(66);
    QTest::newRow("pixel offset past the end") << with(10, 1000);
    QTest::newRow("pixel offset inside the header") << with(10, 20);
    QTest::newRow("image size past the end") << with(34, 0x7FFFFFFF);
    QTest::newRow("header size 12") << with(14, 12);
    // Read as a signed number this is -16, which a check for too large a header alone would let
    // through.
    QTest::newRow("header size huge") << with(14, 0xFFFFFFF0);
    QTest::newRow("width 0") << with(18, 0);
    QTest::newRow("width negative") << with(18, quint32(-4));
    QTest::newRow("height 0") << with(22, 0);
    // This height can't be negated in 32 bits, so turning it into a row count would overflow.
    QTest::newRow("height most negative") << with(22, 0x80000000);
    QTest::newRow("width absurd") << with(18, 100000);
    // 16384 rows of 8 bytes would need 131072 bytes, but the file holds 16.
    QTest::newRow("lying size, little data") << with(22, 16384);
    QTest::newRow("two planes") << with(26, 2, 2);
    QTest::newRow("depth 7") << with(28, 7, 2);
    QTest::newRow("depth 0") << with(28, 0, 2);
    QTest::newRow("compressed") << with(30, 1);
    QTest::newRow("bit fields missing masks") << with(30, 3);
    QTest::newRow("bit fields not 5-5-5 or 5-6-5")
        << BmpFile{1,
                   1,
                   16,
                   3,
                   0,
                   bytes({0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0}),
                   bytes({0, 0, 0, 0})}
               .bytes();
    QTest::newRow("bit fields on 24 bits")
        << BmpFile{1, 1, 24, 3, 0, {}, bytes({0, 0, 0, 0})}.bytes();
    QTest::newRow("colour table past the end")
        << BmpFile{1, 1, 8, 0, 256, bytes({0, 0, 0, 0}), {}}.bytes();
    // One bit can address two colours. The table really holds three, so the count alone is wrong.
    QTest::newRow("colour table larger than the depth allows")
        << BmpFile{1, 1, 1, 0, 3, QByteArray(12, '\0'), bytes({0, 0, 0, 0})}.bytes();
}

void TestBitmap::refusesMalformedFiles()
{
    QFETCH(QByteArray, file);
    // Size, depth and the teal pixel differ from a new bitmap, so a load that fails after changing
    // part of them shows in the comparison with the bytes saved before.
    TBitmap bitmap(3, 2, pf16bit);
    bitmap.SetPixel(1, 1, clTeal);
    const QByteArray before = bitmap.SaveToStream();
    try {
        bitmap.LoadFromStream(file);
        QFAIL("the file was accepted");
    } catch (const EInvalidGraphic &e) {
        QVERIFY2(QString::fromUtf8(e.what()).startsWith(u"Ungültiges Bitmap-Format: "_s), e.what());
    }
    QCOMPARE(bitmap.PixelFormat(), pf16bit);
    QCOMPARE(bitmap.SaveToStream(), before);
}

QTEST_MAIN(TestBitmap)
#include "test_bitmap.moc"
