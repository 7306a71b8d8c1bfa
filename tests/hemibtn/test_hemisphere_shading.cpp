/*
 * Checks the shading arithmetic and the drawing of bevel rings and button faces, from single
 * numbers up to whole images. RoundEven, ScaleColour and BevelGrey are tested on their own, and
 * later tests use the last two to compute expected pixels. The ring tests compare DrawBevelRing
 * with known greys, with a list of writes replayed in order and with the same ring on a larger
 * bitmap. The face tests fill a FaceShading, pass it to ShadeFace and read the bitmaps of a
 * FaceImages, relying on new bitmaps being white where nothing was drawn.
 */
#include "Hemibtn/hemisphere_shading.h"
#include "toolkit/graphics/tbitmap.h"
#include "toolkit/graphics/tcanvas.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Shading the test face yields colours of this form: its red is 0, and scaling leaves 0 unchanged.
TColor teal(int level)
{
    return RGB(0, level, level);
}

// The bitmaps ShadeFace works on, in the order of its parameters. They start out white, which lets
// a test recognise pixels that were not visited.
struct FaceImages
{
    explicit FaceImages(int w, int h) : faceMask(w, h), out(w, h), in(w, h), mask(w, h) {}
    TBitmap faceMask;
    TBitmap out;
    TBitmap in;
    TBitmap mask;
};

// Sets size and colour and leaves the rest at the defaults of FaceShading, which the tests take to
// be a shaded, opaque face with bevel width 2 and no glyph.
FaceShading tealFace(int size)
{
    FaceShading face;
    face.width = size;
    face.height = size;
    face.faceRed = 0;
    face.faceGreen = 128;
    face.faceBlue = 128;
    return face;
}

// A 16 x 16 cell whose pixel (x, y) holds red x * 10 + 5, green y * 10 + 5: every pixel
// tells which cell position it came from.
void fillCoded(TBitmap &glyph, int x0, int cellWidth)
{
    // Columns outside the cell stay white. The coded colours have blue 200, so a read from a
    // neighbouring cell cannot be mistaken for one of them.
    for (int y = 0; y < glyph.Height(); ++y)
        for (int x = 0; x < cellWidth; ++x)
            glyph.SetPixel(x0 + x, y, RGB(x * 10 + 5, y * 10 + 5, 200));
}

// One pixel write. Several may hit the same pixel, so their order in the list is part of the
// expected result.
struct Write
{
    int x;
    int y;
    int grey;
};

// The ring's writes as they are to happen: points in walk order, rows of the stamp ascending,
// columns ascending, four mirrored writes each.
std::vector<Write> ringWrites(int x1, int y1, int x2, int y2, int pw, bool raised)
{
    std::vector<Write> writes;
    // The stamp reaches s pixels to each side of a point: width 2 gives s = 2 and a 5 x 5 stamp,
    // width 3 gives s = 3 and a 7 x 7 stamp.
    const int s = int(std::ceil(pw / 2.0)) + 1;
    // The far edge is exclusive, hence the - 1. Edges 1 and 24 give the whole centre 12, edges 1
    // and 23 give 11.5; with a half, the rounding below starts to matter.
    const double cx = x1 + (x2 - x1 - 1) / 2.0;
    const double cy = y1 + (y2 - y1 - 1) / 2.0;
    for (const QPoint &point : BevelRingPoints(x1, y1, x2, y2)) {
        for (int b = point.y() - s; b <= point.y() + s; ++b) {
            for (int a = point.x() - s; a <= point.x() + s; ++a) {
                // The centre offset (0, 0) has no direction and would divide by zero, so it keeps
                // the flat normal.
                double nx = 0, ny = 0, nz = 1;
                if (a != 0 || b != 0) {
                    const double r = std::hypot(a, b);
                    // Dividing by r times the root of 2 tilts the normal by 45 degrees: nz is
                    // about 0.7071 for any offset but the centre. The grey thus depends on the
                    // direction from the ring's centre, not on the stamp that wrote it.
                    const double l = r * std::sqrt(2.0);
                    nx = -a / l;
                    ny = b / l;
                    nz = r / l;
                    // Reversing x and y turns the outward slope of a raised ring into the inward
                    // slope of a lowered one; nz still points to the viewer.
                    if (!raised) {
                        nx = -nx;
                        ny = -ny;
                    }
                }
                // Columns and rows are rounded away from the centre. With centre 11.5, offset 0
                // gives right 12 and left 11, while offset -1 gives right 11 and left 12. Two
                // offsets with different normals thus share a pixel, and the later write wins.
                const int right = int(std::ceil(cx + a));
                const int left = int(std::floor(cx - a));
                const int top = int(std::ceil(cy - b));
                const int bottom = int(std::floor(cy + b));
                // The point lies in one quadrant and is mirrored into four, with the signs of nx
                // and ny mirrored along. For a raised ring the left end at (1, 12) has a = 11 and
                // b = 0, so nx = -0.7071 and the grey is 128 + 73.9 * 1.4142 = 232.5, stored as
                // 233.
                writes.push_back({right, top, BevelGrey(-nx, -ny, nz)});
                writes.push_back({right, bottom, BevelGrey(-nx, ny, nz)});
                writes.push_back({left, bottom, BevelGrey(nx, ny, nz)});
                writes.push_back({left, top, BevelGrey(nx, -ny, nz)});
            }
        }
    }
    return writes;
}

} // namespace

class TestHemisphereShading : public QObject
{
    Q_OBJECT

private slots:
    void roundsTiesToEven_data();
    void roundsTiesToEven();
    void scalesColourChannels_data();
    void scalesColourChannels();
    void ringWalkStampsTheseEllipsePoints_data();
    void ringWalkStampsTheseEllipsePoints();
    void ringGreysAtNamedPlaces_data();
    void ringGreysAtNamedPlaces();
    void bevelGreyLightsFromUpperLeftFront_data();
    void bevelGreyLightsFromUpperLeftFront();
    void ringWritesInWalkOrderThroughTheGreyCache();
    void flatNormalIsGrey202();
    void tinyAndInvertedRingsStayInsideTheImage_data();
    void tinyAndInvertedRingsStayInsideTheImage();
    void tealFaceFigures();
    void facePassVisitsTheseRowsAndSpans();
    void attenControlTwoClamps();
    void unshadedFaceIsPlainColour();
    void glyphCellOfStrip_data();
    void glyphCellOfStrip();
    void flatGlyphSitsAtTheCentre();
    void mappedGlyphCentreShowsMiddleColumn();
    void transparentGlyphPixelsShowFaceOrBackground();
};

void TestHemisphereShading::roundsTiesToEven_data()
{
    // Besides the ties, the rows fix what happens where a conversion to int has no usable result:
    // NaN becomes 0, and huge or infinite values stop at plus or minus 1000000000.
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("-0.5") << -0.5 << 0;
    QTest::newRow("-73.9") << -73.9 << -74;
    QTest::newRow("73.9") << 73.9 << 74;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0;
    QTest::newRow("huge") << 1e300 << 1000000000;
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << -1000000000;
}

void TestHemisphereShading::roundsTiesToEven()
{
    QFETCH(double, value);
    QFETCH(int, rounded);
    QCOMPARE(RoundEven(value), rounded);
}

void TestHemisphereShading::scalesColourChannels_data()
{
    QTest::addColumn<double>("s");
    QTest::addColumn<uint>("expected");
    // A channel c becomes c * (1 + s), rounded and clamped to a byte. With k of about 0.577 the
    // released centre is 128 * 1.577 = 201.9, so 202, and the pressed centre 128 * 0.423 = 54.1,
    // so 54. For u = 0.8 the shading is -0.346, giving 84 released and 172 pressed.
    const double k = LightConstant;
    QTest::newRow("centre released") << k << uint(teal(202));
    QTest::newRow("centre pressed") << -k << uint(teal(54));
    QTest::newRow("right half u=0.8 released") << k * (1 - 2 * 0.8) << uint(teal(84));
    QTest::newRow("right half u=0.8 pressed") << -k * (1 - 2 * 0.8) << uint(teal(172));
    QTest::newRow("doubled contrast clamps high") << 2 * k << uint(teal(255));
    QTest::newRow("doubled contrast clamps low") << -2 * k << uint(teal(0));
    QTest::newRow("infinite shading") << std::numeric_limits<double>::infinity() << uint(teal(255));
    QTest::newRow("nan shading keeps the colour")
        << std::numeric_limits<double>::quiet_NaN() << uint(teal(128));
}

void TestHemisphereShading::scalesColourChannels()
{
    QFETCH(double, s);
    QFETCH(uint, expected);
    // The top byte (a system colour's marker) plays no part.
    QCOMPARE(ScaleColour(0xFF000000 | teal(128), s), TColor(expected));
}

void TestHemisphereShading::ringWalkStampsTheseEllipsePoints_data()
{
    // The points cover one quadrant as offsets from the centre, from the bottom or top end to the
    // side. For radius 10.5 the expected list keeps duplicates such as (10, 2) twice. Its y values
    // fit halves rounded to even: 10.5 and 9.5 give 10, 8.5 and 7.5 give 8.
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QList<QPoint>>("points");
    QTest::newRow("25 x 25, whole radii")
        << QRect(QPoint(1, 1), QPoint(23, 23))
        << QList<QPoint>{{0, 11}, {1, 11}, {2, 11}, {3, 11}, {4, 10}, {5, 10}, {6, 9},  {7, 8},
                         {8, 7},  {9, 6},  {10, 5}, {10, 4}, {11, 3}, {11, 2}, {11, 1}, {11, 0}};
    QTest::newRow("24 x 24, half radii")
        << QRect(QPoint(1, 1), QPoint(22, 22))
        << QList<QPoint>{{0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 8},  {7, 8},
                         {8, 6},  {9, 6},  {9, 4},  {10, 4}, {10, 2}, {10, 2}, {10, 0}, {10, 0}};
}

void TestHemisphereShading::ringWalkStampsTheseEllipsePoints()
{
    QFETCH(QRect, rect);
    QFETCH(QList<QPoint>, points);
    // QRect::right() and bottom() name the last pixel inside, while BevelRingPoints takes
    // exclusive edges, hence the + 1.
    const std::vector<QPoint> walk =
        BevelRingPoints(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
    QCOMPARE(QList<QPoint>(walk.begin(), walk.end()), points);
}

void TestHemisphereShading::ringGreysAtNamedPlaces_data()
{
    QTest::addColumn<bool>("raised");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<int>("grey");
    // The places are the four ends of the ring and two points on its diagonal. Raising the ring
    // reverses the tilt, which equals moving to the opposite place, so the raised greys are the
    // lowered ones with opposite places swapped. At (4, 4) the tilt is 0.5 in x and in y: raised
    // 128 + 73.9 * 1.7071 = 254, lowered 128 - 73.9 * 0.2929 = 106.
    const QList<QPoint> places = {{1, 12}, {12, 1}, {23, 12}, {12, 23}, {4, 4}, {20, 20}};
    const int lowered[] = {128, 128, 233, 233, 106, 254};
    const int raised[] = {233, 233, 128, 128, 254, 106};
    for (int i = 0; i < places.size(); ++i) {
        const QPoint p = places[i];
        QTest::addRow("lowered (%d, %d)", p.x(), p.y()) << false << p << lowered[i];
        QTest::addRow("raised (%d, %d)", p.x(), p.y()) << true << p << raised[i];
    }
}

void TestHemisphereShading::ringGreysAtNamedPlaces()
{
    QFETCH(bool, raised);
    QFETCH(QPoint, place);
    QFETCH(int, grey);
    TBitmap image(25, 25);
    DrawBevelRing(image, 1, 1, 24, 24, 2, raised);
    QCOMPARE(image.Pixel(place.x(), place.y()), RGB(grey, grey, grey));
}

void TestHemisphereShading::bevelGreyLightsFromUpperLeftFront_data()
{
    // The y axis points down as in the image, so a normal facing up has a negative ny, and a
    // positive nz faces the viewer. The vectors need not have length 1: (-1, -1, 1) gives 128 +
    // 221.7, which clamps to 255.
    QTest::addColumn<double>("nx");
    QTest::addColumn<double>("ny");
    QTest::addColumn<double>("nz");
    QTest::addColumn<int>("grey");
    // 128 + 128 * 0.5773502692 * (-nx - ny + nz), rounded, clamped to a byte.
    QTest::newRow("flat") << 0.0 << 0.0 << 1.0 << 202;
    QTest::newRow("facing right") << 1.0 << 0.0 << 0.0 << 54;
    QTest::newRow("facing down") << 0.0 << 1.0 << 0.0 << 54;
    QTest::newRow("facing left") << -1.0 << 0.0 << 0.0 << 202;
    QTest::newRow("facing away") << 0.0 << 0.0 << -1.0 << 54;
    QTest::newRow("upper left, tilted") << -0.5 << -0.5 << 0.7071 << 254;
    QTest::newRow("up, a little right") << 0.6 << -0.8 << 0.0 << 143;
    QTest::newRow("slightly lower right") << 0.3 << 0.2 << 0.9 << 158;
    QTest::newRow("brighter than white") << -1.0 << -1.0 << 1.0 << 255;
    QTest::newRow("darker than black") << 1.0 << 1.0 << -1.0 << 0;
}

void TestHemisphereShading::bevelGreyLightsFromUpperLeftFront()
{
    QFETCH(double, nx);
    QFETCH(double, ny);
    QFETCH(double, nz);
    QFETCH(int, grey);
    QCOMPARE(BevelGrey(nx, ny, nz), grey);
}

void TestHemisphereShading::ringWritesInWalkOrderThroughTheGreyCache()
{
    // With half-integer radii different offsets reach the same pixel: only the order of the
    // writes decides which grey stays. The greys themselves come from BevelGrey (checked on its
    // own above); this proves the order of the writes and that the cache gives each offset the
    // grey of its own normal.
    TBitmap drawn(24, 24);
    // Edges 1 and 23 put the centre at 11.5, the case in which offsets collide. With a whole
    // centre, offsets a and -a meet on a pixel too, but with the same normal, and order would not
    // show.
    DrawBevelRing(drawn, 1, 1, 23, 23, 2, false);

    const std::vector<Write> writes = ringWrites(1, 1, 23, 23, 2, false);
    TBitmap forward(24, 24);
    TBitmap reverse(24, 24);
    for (const Write &w : writes)
        forward.SetPixel(w.x, w.y, RGB(w.grey, w.grey, w.grey));
    // Replaying the list backwards lets the first write to a pixel win instead of the last.
    for (auto it = writes.rbegin(); it != writes.rend(); ++it)
        reverse.SetPixel(it->x, it->y, RGB(it->grey, it->grey, it->grey));

    QCOMPARE(drawn.image(), forward.image());
    int changed = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            changed += forward.Pixel(x, y) != reverse.Pixel(x, y);
    // Shows that the comparison above depends on the order: 72 pixels come out differently when it
    // is reversed. If none did, a wrong order would go unnoticed.
    QCOMPARE(changed, 72);
}

void TestHemisphereShading::flatNormalIsGrey202()
{
    QCOMPARE(BevelGrey(0, 0, 1), 202);
    // A ring a few pixels across reaches its own centre, which gets the flat normal.
    TBitmap image(3, 3);
    // The centre is 1 and the stamp reaches 2 pixels to each side, so stamps cover offset (0, 0)
    // as well as places outside the 3 x 3 image.
    DrawBevelRing(image, 0, 0, 3, 3, 1, true);
    QCOMPARE(image.Pixel(1, 1), RGB(202, 202, 202));
}

void TestHemisphereShading::tinyAndInvertedRingsStayInsideTheImage_data()
{
    // The edges passed on are right() + 1 and bottom() + 1: the empty row has both edges at 5, the
    // inverted one runs from 20 back to 3. The last row runs from -1000 to 1000, so its outline
    // passes far outside the small image.
    QTest::addColumn<QRect>("rect");
    QTest::newRow("empty") << QRect(QPoint(5, 5), QPoint(4, 4));
    QTest::newRow("inverted") << QRect(QPoint(20, 20), QPoint(2, 2));
    QTest::newRow("one pixel") << QRect(3, 3, 1, 1);
    QTest::newRow("far outside") << QRect(-1000, -1000, 2000, 2000);
}

void TestHemisphereShading::tinyAndInvertedRingsStayInsideTheImage()
{
    QFETCH(QRect, rect);
    constexpr int side = 10;
    TBitmap image(side, side);
    DrawBevelRing(image, rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1, 3, false);

    // The oracle: the same ring drawn into an image large enough to hold all of it, moved by the
    // offset; the small image must equal that image's window at the offset, pixel for pixel.
    constexpr int offset = 1010;
    // The large bitmap is 2030 pixels a side. The widest ring then runs from 10 to 2010, and with
    // a stamp reach of 3 for width 3 it stays clear of the edges.
    TBitmap whole(side + 2 * offset, side + 2 * offset);
    // A shift by whole pixels keeps the fraction of the centre, so rounding falls the same way in
    // both drawings.
    const QRect moved = rect.translated(offset, offset);
    DrawBevelRing(whole, moved.left(), moved.top(), moved.right() + 1, moved.bottom() + 1, 3,
                  false);
    QCOMPARE(image.Width(), side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            QVERIFY2(image.Pixel(x, y) == whole.Pixel(x + offset, y + offset),
                     qPrintable(u"pixel (%1, %2)"_s.arg(x).arg(y)));
}

void TestHemisphereShading::tealFaceFigures()
{
    FaceImages images(25, 25);
    ShadeFace(tealFace(25), 1, images.faceMask, images.out, images.in, images.mask);
    QCOMPARE(images.out.Pixel(12, 12), teal(202));
    QCOMPARE(images.in.Pixel(12, 12), teal(54));
    // In the middle row the left half has constant shading, so columns 0 to 12 share the released
    // colour of the centre.
    for (int x = 0; x <= 12; ++x)
        QCOMPARE(images.out.Pixel(x, 12), teal(202));
    // Right of the centre the shading falls as k * (1 - 2u). Column 23 has u = (23 - 13) / 12.5 =
    // 0.8, which gives 84, and 172 with the sign reversed for the pressed image.
    QCOMPARE(images.out.Pixel(23, 12), teal(84));
    QCOMPARE(images.in.Pixel(23, 12), teal(172));
    QCOMPARE(images.out.Pixel(6, 1), teal(228));
}

void TestHemisphereShading::facePassVisitsTheseRowsAndSpans()
{
    // One bevel of width 2 on 25 x 25: rows 1 to 24, row 12 spanning every column, rows 1
    // and 24 only columns 6 to 19; row 0 is never visited.
    FaceImages images(25, 25);
    ShadeFace(tealFace(25), 1, images.faceMask, images.out, images.in, images.mask);
    // Shaded teal has red 0 and can never be white, so a pixel that is not white must have been
    // written by the face pass.
    auto span = [&](int y) {
        int first = -1, last = -1;
        for (int x = 0; x < 25; ++x) {
            if (images.out.Pixel(x, y) != clWhite) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        return QPoint(first, last);
    };
    QCOMPARE(span(0), QPoint(-1, -1));
    QCOMPARE(span(1), QPoint(6, 19));
    QCOMPARE(span(24), QPoint(6, 19));
    QCOMPARE(span(12), QPoint(0, 24));
    QCOMPARE(span(13), QPoint(0, 24));
}

void TestHemisphereShading::attenControlTwoClamps()
{
    FaceShading face = tealFace(25);
    // Doubles the shading to about 1.155: 128 * 2.155 goes beyond 255, and 128 * -0.155 falls
    // below 0.
    face.attenControl = 2;
    FaceImages images(25, 25);
    ShadeFace(face, 1, images.faceMask, images.out, images.in, images.mask);
    QCOMPARE(images.out.Pixel(12, 12), teal(255));
    QCOMPARE(images.in.Pixel(12, 12), teal(0));
}

void TestHemisphereShading::unshadedFaceIsPlainColour()
{
    FaceShading face = tealFace(25);
    face.faceShaded = false;
    FaceImages images(25, 25);
    ShadeFace(face, 0, images.faceMask, images.out, images.in, images.mask);
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 25; ++x) {
            const TColor c = images.out.Pixel(x, y);
            // White is a pixel the pass did not visit. Visited pixels have the plain colour, and
            // the pressed image must agree on both kinds.
            QVERIFY(c == clWhite || c == teal(128));
            QCOMPARE(images.in.Pixel(x, y), c);
        }
    }
}

void TestHemisphereShading::glyphCellOfStrip_data()
{
    QTest::addColumn<QSize>("strip");
    QTest::addColumn<int>("numGlyphs");
    QTest::addColumn<int>("glyphIndex");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("x0");
    QTest::addColumn<int>("cellWidth");
    // The index counts from 1, so the third of four cells in a strip of 64 starts at (3 - 1) * 16
    // = 32. A strip of 3 columns split into 4 cells gives width 0 and is rejected. For rejected
    // rows x0 and cellWidth are not compared.
    QTest::newRow("single cell ignores the index") << QSize(20, 16) << 1 << 5 << true << 0 << 20;
    QTest::newRow("third of four") << QSize(64, 16) << 4 << 3 << true << 32 << 16;
    QTest::newRow("no cells") << QSize(64, 16) << 0 << 1 << false << 0 << 0;
    QTest::newRow("negative count") << QSize(64, 16) << -2 << 1 << false << 0 << 0;
    QTest::newRow("index past the strip") << QSize(64, 16) << 2 << 3 << false << 0 << 0;
    QTest::newRow("strip narrower than its cells") << QSize(3, 16) << 4 << 1 << false << 0 << 0;
    QTest::newRow("empty strip") << QSize(0, 0) << 1 << 1 << false << 0 << 0;
}

void TestHemisphereShading::glyphCellOfStrip()
{
    QFETCH(QSize, strip);
    QFETCH(int, numGlyphs);
    QFETCH(int, glyphIndex);
    QFETCH(bool, valid);
    QFETCH(int, x0);
    QFETCH(int, cellWidth);
    TBitmap glyph(strip.width(), strip.height());
    FaceShading face = tealFace(25);
    // The face holds a pointer to the bitmap, so the bitmap has to outlive the calls that use the
    // face.
    face.glyph = &glyph;
    face.numGlyphs = numGlyphs;
    face.glyphIndex = glyphIndex;
    const GlyphCell cell = GlyphCellOf(face);
    QCOMPARE(cell.valid, valid);
    if (valid) {
        QCOMPARE(cell.x0, x0);
        QCOMPARE(cell.width, cellWidth);
    }
    // An unusable cell still renders a plain face, reading nothing outside the strip.
    FaceImages images(25, 25);
    ShadeFace(face, 0, images.faceMask, images.out, images.in, images.mask);
    if (!valid)
        QCOMPARE(images.out.Pixel(12, 12), teal(202));
}

void TestHemisphereShading::flatGlyphSitsAtTheCentre()
{
    TBitmap glyph(64, 16);
    // Cell 3 of 4 starts at column 32; the other cells stay white, so taking the wrong one would
    // show.
    fillCoded(glyph, 32, 16);
    FaceShading face = tealFace(25);
    face.glyph = &glyph;
    face.numGlyphs = 4;
    face.glyphIndex = 3;
    // Shading and transparency are switched off so that the coded colours arrive unchanged and the
    // corner colour is drawn as well.
    face.glyphShaded = false;
    face.glyphTransparent = false;
    FaceImages images(25, 25);
    ShadeFace(face, 1, images.faceMask, images.out, images.in, images.mask);
    // Button column X shows cell column Floor(X - 4.5), rows likewise.
    for (int x = 5; x <= 20; ++x)
        QCOMPARE(images.out.Pixel(x, 12), RGB((x - 5) * 10 + 5, 7 * 10 + 5, 200));
    // The offset 4.5 is (25 - 16) / 2. Column 5 shows cell column Floor(0.5) = 0 and column 20
    // shows 15, coded as 155. Columns 4 and 21 would need cell columns -1 and 16, so the checks
    // below expect the face there.
    QCOMPARE(images.out.Pixel(5, 5), RGB(5, 5, 200));
    QCOMPARE(images.in.Pixel(20, 20), RGB(155, 155, 200));
    QCOMPARE(images.out.Pixel(4, 12), teal(202));
    QCOMPARE(images.out.Pixel(21, 12), ScaleColour(teal(128), LightConstant * (1 - 2 * 8 / 12.5)));
}

void TestHemisphereShading::mappedGlyphCentreShowsMiddleColumn()
{
    TBitmap glyph(16, 16);
    fillCoded(glyph, 0, 16);
    FaceShading face = tealFace(25);
    face.glyph = &glyph;
    face.glyphMapped = true;
    face.glyphShaded = false;
    face.glyphTransparent = false;
    FaceImages images(25, 25);
    ShadeFace(face, 1, images.faceMask, images.out, images.in, images.mask);
    // Columns 12 and 13 both show cell column 7, which is coded as 75. Mapping stretches the glyph
    // over the round face, so unlike the flat glyph it also reaches column 0 of the button.
    QCOMPARE(images.out.Pixel(12, 12), RGB(7 * 10 + 5, 7 * 10 + 5, 200));
    QCOMPARE(images.out.Pixel(13, 13), RGB(7 * 10 + 5, 7 * 10 + 5, 200));
    // Towards the left rim the columns run down to 0.
    QCOMPARE(GetRValue(images.out.Pixel(0, 12)), 5);
}

void TestHemisphereShading::transparentGlyphPixelsShowFaceOrBackground()
{
    // A 16 x 16 glyph, all in its bottom-left colour except one opaque pixel under (12, 12).
    TBitmap glyph(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            glyph.SetPixel(x, y, clFuchsia);
    // Cell position (7, 7) lies under button pixel (12, 12), since Floor(12 - 4.5) = 7. Pixel (13,
    // 12) falls on cell column 8, which has the transparent colour.
    glyph.SetPixel(7, 7, clNavy);
    FaceShading face = tealFace(25);
    face.glyph = &glyph;
    face.glyphShaded = false;

    FaceImages opaque(25, 25);
    ShadeFace(face, 1, opaque.faceMask, opaque.out, opaque.in, opaque.mask);
    QCOMPARE(opaque.out.Pixel(12, 12), clNavy);
    QCOMPARE(opaque.out.Pixel(13, 12), teal(202));

    face.faceTransparent = true;
    FaceImages seeThrough(25, 25);
    // Both masks start black here. A new mask is white already, so a pixel cut out by ShadeFace
    // could not be told from an untouched one.
    seeThrough.faceMask.Canvas().Brush.SetColor(clBlack);
    seeThrough.faceMask.Canvas().FillRect(QRect(0, 0, 25, 25));
    seeThrough.mask.Canvas().Brush.SetColor(clBlack);
    seeThrough.mask.Canvas().FillRect(QRect(0, 0, 25, 25));
    ShadeFace(face, 1, seeThrough.faceMask, seeThrough.out, seeThrough.in, seeThrough.mask);
    QCOMPARE(seeThrough.out.Pixel(12, 12), clNavy);
    QCOMPARE(seeThrough.mask.Pixel(12, 12), clBlack);
    // Where glyph and face are both transparent the pixel is cut from the mask, while the opaque
    // glyph pixel next to it stays in.
    QCOMPARE(seeThrough.mask.Pixel(13, 12), clWhite);
    QCOMPARE(seeThrough.out.Pixel(13, 12), clWhite);
    // Row 0 is never visited by the face pass, so its mask stays as it was.
    QCOMPARE(seeThrough.mask.Pixel(12, 0), clBlack);
}

// Nothing here draws text, so an application object without GUI support is enough.
QTEST_GUILESS_MAIN(TestHemisphereShading)
#include "test_hemisphere_shading.moc"
