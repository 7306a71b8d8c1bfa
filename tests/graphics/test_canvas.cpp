/*
 * Draws on small canvases and reads the pixels back, comparing them with rows, point sets or
 * character pictures worked out by hand. Most drawing goes to the canvas of a fresh white TBitmap
 * with a black pen, so whatever is not white was drawn. For lines a step-by-step walk serves as a
 * second source of the right pixels, above all for those that have to be clipped. Tables filled by
 * the _data slots feed the slots of the same name. Pen, brush, font and copy mode stay set on a
 * canvas between calls, so the order of the setters matters within a test.
 */
#include "pixelpicture.h"

#include "toolkit/graphics/tbitmap.h"
#include "toolkit/graphics/tcanvas.h"
#include "toolkit/graphics/tfont.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTest>

#include <climits>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

using Span = std::pair<int, int>;
using Spans = QList<Span>;

namespace {

// Differs from the white ground and the black pen, so fill, outline and untouched pixels can be
// told apart.
constexpr TColor clGreyish = RGB(0x40, 0x50, 0x60);
constexpr TColor clBlue = RGB(0, 0, 255);

// The columns of row y that are not white, as runs first..last.
Spans rowSpans(const TCanvas &canvas, int y)
{
    Spans spans;
    for (int x = 0; x < canvas.Width(); ++x) {
        if (canvas.Pixel(x, y) == clWhite)
            continue;
        // A run grows only while the columns are adjacent: drawn columns 2, 3, 4 and 7 give 2..4
        // and 7..7. A pixel drawn in white counts as a gap.
        if (!spans.isEmpty() && spans.last().second == x - 1)
            spans.last().second = x;
        else
            spans.append({x, x});
    }
    return spans;
}

// Each call uses a new white bitmap, so the set holds the pixels of this one line. The end point
// is missing from it, since LineTo stops before it.
QSet<QPoint> lineFromTo(QPoint from, QPoint to, int width, int height)
{
    TBitmap bitmap(width, height);
    bitmap.Canvas().MoveTo(from.x(), from.y());
    bitmap.Canvas().LineTo(to.x(), to.y());
    return changedPixels(bitmap.Canvas(), clWhite);
}

// The classic line walk, step by step, for lines short enough to walk in full.
QSet<QPoint> referenceLine(QPoint from, QPoint to, int width, int height)
{
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    // With equal distances the walk runs along y; a diagonal steps in both directions each time,
    // so either choice would give the same pixels.
    const bool xMajor = std::abs(dx) > std::abs(dy);
    const int major = xMajor ? std::abs(dx) : std::abs(dy);
    const int minor = xMajor ? std::abs(dy) : std::abs(dx);
    const int majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int minorDelta = xMajor ? dy : dx;
    const int minorStep = (minorDelta > 0) - (minorDelta < 0);
    // Makes ties go to the smaller coordinate whichever way the line runs. From (0, 0) to (4, 1)
    // the error is 0 at x = 1 and the row stays, so x = 2 has row 0; walked back from (4, 1), the
    // error is 0 at x = 3 and the bias forces the step, so x = 2 has row 0 again.
    const int bias = minorStep < 0 ? 1 : 0;
    int a = xMajor ? from.x() : from.y();
    int b = xMajor ? from.y() : from.x();
    int err = 2 * minor - major;
    QSet<QPoint> set;
    // Running major times leaves the end point out, and a line from a point to itself gives
    // nothing.
    for (int i = 0; i < major; ++i) {
        const QPoint p = xMajor ? QPoint(a, b) : QPoint(b, a);
        // Pixels outside are skipped but still walked, so the error term reaches the surface with
        // its exact value. That makes this slow for long lines but independent of any clipping.
        if (p.x() >= 0 && p.y() >= 0 && p.x() < width && p.y() < height)
            set.insert(p);
        if (err + bias > 0) {
            b += minorStep;
            err += 2 * minor - 2 * major;
        } else {
            err += 2 * minor;
        }
        a += majorStep;
    }
    return set;
}

} // namespace

class TestCanvas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(registerPixelFonts()); }

    void filledEllipseRows_data();
    void filledEllipseRows();
    void clearEllipseSetsOnlyTheOutline();
    void narrowEllipseReachesEveryRow_data();
    void narrowEllipseReachesEveryRow();
    void flatEllipseIsDrawnAsRectangle();

    void linePixels_data();
    void linePixels();
    void lineGivesSamePixelsInEitherDirection();
    void dottedLine_data();
    void dottedLine();
    void dottedPatternRestartsAtEveryLineTo();

    void rectangleEdgesAndFill();
    void emptyRectangleDrawsNothing();
    void fillRectCoversTheRectsOwnPixels();
    void triangleFillAndOutline();
    void polygonOnOneRowDrawsItsRowOnly();
    void degeneratePolygonsDoNotCrash();

    void copyUnderRasterOperation_data();
    void copyUnderRasterOperation();
    void copyIsClippedToBothSurfaces();
    void copyWithinOneSurfaceOverlapping();

    void lineToMinusOneReachesTopRow();
    void longLinesAreClippedExactly();
    void hugeCoordinates();
    void zeroSizeSurfaceIgnoresDrawing();

    void systemColorsAreResolved();

    void clearTextSetsOnlyGlyphPixelsInFontColor();
    void solidTextFillsItsCell();
    void characterThePixelFontsLackComesFromTheSystem_data();
    void characterThePixelFontsLackComesFromTheSystem();
    void textMetrics_data();
    void textMetrics();
    void fontSizeAndHeight_data();
    void fontSizeAndHeight();
};

void TestCanvas::filledEllipseRows_data()
{
    // A QRect made of two points gives back exactly these corners, so right() is 25 here although
    // the box is passed on as left, top, right, bottom with the last two excluded.
    QTest::addColumn<QRect>("box"); // left, top, right, bottom
    QTest::addColumn<Spans>("upperHalf");

    QTest::newRow("0,0,25,25") << QRect(QPoint(0, 0), QPoint(25, 25))
                               << Spans{{9, 15}, {7, 17}, {5, 19}, {4, 20}, {3, 21},
                                        {2, 22}, {2, 22}, {1, 23}, {1, 23}, {0, 24},
                                        {0, 24}, {0, 24}, {0, 24}};
    QTest::newRow("2,2,23,23") << QRect(QPoint(2, 2), QPoint(23, 23))
                               << Spans{{9, 15}, {7, 17}, {6, 18}, {5, 19}, {4, 20}, {3, 21},
                                        {3, 21}, {2, 22}, {2, 22}, {2, 22}, {2, 22}};
    QTest::newRow("0,0,24,24") << QRect(QPoint(0, 0), QPoint(24, 24))
                               << Spans{{9, 14}, {6, 17}, {5, 18}, {4, 19}, {3, 20}, {2, 21},
                                        {1, 22}, {1, 22}, {1, 22}, {0, 23}, {0, 23}, {0, 23}};
    QTest::newRow("1,1,23,23") << QRect(QPoint(1, 1), QPoint(23, 23))
                               << Spans{{9, 14}, {7, 16}, {5, 18}, {4, 19}, {3, 20}, {3, 20},
                                        {2, 21}, {2, 21}, {1, 22}, {1, 22}, {1, 22}};
}

void TestCanvas::filledEllipseRows()
{
    QFETCH(QRect, box);
    QFETCH(Spans, upperHalf);
    const int l = box.left(), t = box.top(), r = box.right(), b = box.bottom();

    TBitmap bitmap(25, 25);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Brush.SetColor(clGreyish);
    canvas.Ellipse(l, t, r, b);

    for (int y = 0; y < 25; ++y) {
        Spans expected;
        if (y >= t && y < b) {
            // The table holds the rows from the edge to the middle, and the lower half mirrors
            // them. In a box of 25 rows, y = 0 and y = 24 both use entry 0 and y = 12 uses the
            // last one, 12; rows outside the box must stay empty.
            const int fromEdge = std::min(y - t, b - 1 - y);
            expected = {upperHalf.at(fromEdge)};
        }
        QCOMPARE(rowSpans(canvas, y), expected);
    }
    // the outline lies inside the fill: the first and last pixel of each row is the pen's
    for (int y = t; y < b; ++y) {
        const Span span = rowSpans(canvas, y).first();
        QCOMPARE(canvas.Pixel(span.first, y), clBlack);
        QCOMPARE(canvas.Pixel(span.second, y), clBlack);
    }
}

void TestCanvas::clearEllipseSetsOnlyTheOutline()
{
    // The columns the pen sets, row by row down to the middle. The first and last of each row are
    // the ends of the filled spans for the same box, so both brushes must give one shape.
    const QList<QList<int>> upperHalf = {{9, 10, 11, 12, 13, 14, 15},
                                         {7, 8, 16, 17},
                                         {5, 6, 18, 19},
                                         {4, 20},
                                         {3, 21},
                                         {2, 22},
                                         {2, 22},
                                         {1, 23},
                                         {1, 23},
                                         {0, 24},
                                         {0, 24},
                                         {0, 24},
                                         {0, 24}};
    TBitmap bitmap(25, 25);
    TCanvas &canvas = bitmap.Canvas();
    // With a clear brush the inside keeps the background, which the loop checks for each pixel
    // that is not black.
    canvas.Brush.SetStyle(bsClear);
    canvas.Ellipse(0, 0, 25, 25);

    for (int y = 0; y < 25; ++y) {
        QList<int> columns;
        for (int x = 0; x < 25; ++x) {
            if (canvas.Pixel(x, y) == clBlack)
                columns << x;
            else
                QCOMPARE(canvas.Pixel(x, y), clWhite);
        }
        QCOMPARE(columns, upperHalf.at(std::min(y, 24 - y)));
    }
}

void TestCanvas::narrowEllipseReachesEveryRow_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("3 x 20") << 3 << 20;
    QTest::newRow("4 x 31") << 4 << 31;
    QTest::newRow("5 x 60") << 5 << 60;
    QTest::newRow("40 x 3") << 40 << 3;
}

void TestCanvas::narrowEllipseReachesEveryRow()
{
    QFETCH(int, width);
    QFETCH(int, height);
    // One pixel of margin on each side shows whether the outline leaves its box; the first and
    // last row are checked before the rows between.
    TBitmap bitmap(width + 2, height + 2);
    // The fill would cover a gap in the outline, so it is switched off. In a narrow, tall ellipse
    // the outline moves many rows for one column, and a walk by columns alone would leave rows
    // empty.
    bitmap.Canvas().Brush.SetStyle(bsClear);
    bitmap.Canvas().Ellipse(1, 1, 1 + width, 1 + height);
    const TCanvas &canvas = bitmap.Canvas();
    QVERIFY(rowSpans(canvas, 0).isEmpty());
    QVERIFY(rowSpans(canvas, height + 1).isEmpty());
    for (int y = 1; y <= height; ++y) {
        const Spans spans = rowSpans(canvas, y);
        QVERIFY2(!spans.isEmpty(), qPrintable(u"row %1 is empty"_s.arg(y)));
        QVERIFY(spans.first().first >= 1 && spans.last().second <= width);
    }
}

void TestCanvas::flatEllipseIsDrawnAsRectangle()
{
    // The boxes are 2 pixels wide and 2 pixels high, as the far edges are excluded. At that size
    // both shapes must agree to the byte.
    for (const QRect &box :
         {QRect(QPoint(1, 1), QPoint(3, 9)), QRect(QPoint(0, 4), QPoint(9, 6))}) {
        TBitmap ellipse(10, 10);
        ellipse.Canvas().Brush.SetColor(clGreyish);
        ellipse.Canvas().Ellipse(box.left(), box.top(), box.right(), box.bottom());
        TBitmap rectangle(10, 10);
        rectangle.Canvas().Brush.SetColor(clGreyish);
        rectangle.Canvas().Rectangle(box.left(), box.top(), box.right(), box.bottom());
        QCOMPARE(ellipse.SaveToStream(), rectangle.SaveToStream());
        // Without this, two shapes that draw nothing would count as equal.
        QVERIFY(!changedPixels(ellipse.Canvas(), clWhite).isEmpty());
    }
}

void TestCanvas::linePixels_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<QPoint>>("pixels");

    // The exact line passes row 0.5 at x = 2, and that pixel takes row 0. The next rows repeat the
    // tie backwards and on a rising line.
    QTest::newRow("tie goes to the smaller row")
        << QPoint(0, 0) << QPoint(4, 1) << QList<QPoint>{{0, 0}, {1, 0}, {2, 0}, {3, 1}};
    QTest::newRow("same tie walked backwards")
        << QPoint(4, 1) << QPoint(0, 0) << QList<QPoint>{{4, 1}, {3, 1}, {2, 0}, {1, 0}};
    QTest::newRow("rising tie") << QPoint(0, 1) << QPoint(4, 0)
                                << QList<QPoint>{{0, 1}, {1, 1}, {2, 0}, {3, 0}};
    QTest::newRow("horizontal leftwards")
        << QPoint(3, 2) << QPoint(0, 2) << QList<QPoint>{{3, 2}, {2, 2}, {1, 2}};
    QTest::newRow("vertical downwards")
        << QPoint(1, 0) << QPoint(1, 3) << QList<QPoint>{{1, 0}, {1, 1}, {1, 2}};
    QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(3, 3)
                              << QList<QPoint>{{0, 0}, {1, 1}, {2, 2}};
    // The same rule along y: at y = 2 the exact column is 0.5, and column 0 is taken.
    QTest::newRow("steep tie goes to the smaller column")
        << QPoint(1, 4) << QPoint(0, 0) << QList<QPoint>{{1, 4}, {1, 3}, {0, 2}, {0, 1}};
    QTest::newRow("a point is nothing") << QPoint(2, 2) << QPoint(2, 2) << QList<QPoint>{};
}

void TestCanvas::linePixels()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<QPoint>, pixels);
    TBitmap bitmap(6, 6);
    bitmap.Canvas().MoveTo(from.x(), from.y());
    bitmap.Canvas().LineTo(to.x(), to.y());
    // Compared as sets, so the order of drawing plays no part.
    QCOMPARE(changedPixels(bitmap.Canvas(), clWhite), QSet<QPoint>(pixels.begin(), pixels.end()));
    // The pen stops on the end point even though that pixel is not drawn; a following LineTo
    // starts with it, so joined lines have no gap.
    QCOMPARE(bitmap.Canvas().PenPos(), to);
}

void TestCanvas::lineGivesSamePixelsInEitherDirection()
{
    const QPoint centre(12, 12);
    // Offsets up to 11 around (12, 12) stay inside the 25 pixels, so clipping has no part in this
    // test.
    for (int dx = -11; dx <= 11; ++dx) {
        for (int dy = -11; dy <= 11; ++dy) {
            const QPoint end = centre + QPoint(dx, dy);
            QSet<QPoint> forward = lineFromTo(centre, end, 25, 25);
            QSet<QPoint> backward = lineFromTo(end, centre, 25, 25);
            // Each direction leaves out its own end, so that point is added before comparing. For
            // dx = dy = 0 both lines are empty and both sets become the centre alone.
            forward.insert(end);
            backward.insert(centre);
            QVERIFY2(forward == backward, qPrintable(u"to %1, %2"_s.arg(dx).arg(dy)));
        }
    }
}

void TestCanvas::dottedLine_data()
{
    QTest::addColumn<TBrushStyle>("brush");
    QTest::addColumn<QString>("row");
    // Three pixels on, three off. The line covers columns 0 to 13, so the last dash has two
    // pixels, and columns 14 and 15 keep the blue ground under either brush.
    QTest::newRow("clear brush keeps the gaps") << bsClear << u"###bbb###bbb##bb"_s;
    QTest::newRow("solid brush paints the gaps") << bsSolid << u"###ggg###ggg##bb"_s;
}

void TestCanvas::dottedLine()
{
    QFETCH(TBrushStyle, brush);
    QFETCH(QString, row);
    TBitmap bitmap(16, 1);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Brush.SetColor(clBlue);
    canvas.FillRect(QRect(0, 0, 16, 1));
    canvas.Brush.SetColor(clGreyish);
    // The style has to follow the colour, because giving a clear brush a colour makes it solid
    // again.
    canvas.Brush.SetStyle(brush);
    canvas.Pen.SetStyle(psDot);
    canvas.MoveTo(0, 0);
    canvas.LineTo(14, 0);
    QCOMPARE(picture(canvas, {{clBlack, u'#'}, {clBlue, u'b'}, {clGreyish, u'g'}}),
             QStringList{row});
}

void TestCanvas::dottedPatternRestartsAtEveryLineTo()
{
    TBitmap bitmap(5, 10);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Brush.SetStyle(bsClear);
    canvas.Pen.SetStyle(psDot);
    canvas.MoveTo(0, 0);
    canvas.LineTo(4, 0);
    // The second line begins with a full dash in rows 0 to 2. Had the pattern run on from the
    // first line, (4, 0) would be the fifth pixel and fall in a gap.
    canvas.LineTo(4, 10);
    QCOMPARE(picture(canvas, {{clBlack, u'#'}, {clWhite, u'.'}}),
             (QStringList{u"###.#"_s, u"....#"_s, u"....#"_s, u"....."_s, u"....."_s, u"....."_s,
                          u"....#"_s, u"....#"_s, u"....#"_s, u"....."_s}));
}

void TestCanvas::rectangleEdgesAndFill()
{
    TBitmap bitmap(8, 6);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Brush.SetColor(clGreyish);
    // The larger coordinates are excluded after sorting, so this covers columns 2 to 5 and rows 1
    // to 3.
    canvas.Rectangle(6, 4, 2, 1); // corners in any order
    QCOMPARE(picture(canvas, {{clBlack, u'#'}, {clWhite, u'.'}, {clGreyish, u'g'}}),
             (QStringList{u"........"_s, u"..####.."_s, u"..#gg#.."_s, u"..####.."_s, u"........"_s,
                          u"........"_s}));

    canvas.Brush.SetStyle(bsClear);
    canvas.Pen.SetColor(clBlue);
    canvas.Rectangle(0, 0, 8, 6);
    // The second rectangle surrounds the first without a fill, so the grey from before must still
    // be there.
    QCOMPARE(canvas.Pixel(3, 2), clGreyish);
    QCOMPARE(canvas.Pixel(7, 5), clBlue);
    QCOMPARE(canvas.Pixel(0, 3), clBlue);
}

void TestCanvas::emptyRectangleDrawsNothing()
{
    TBitmap bitmap(5, 5);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Brush.SetColor(clGreyish);
    // No width, then no height, then an ellipse without width.
    canvas.Rectangle(1, 1, 1, 4);
    canvas.Rectangle(1, 3, 4, 3);
    canvas.Ellipse(2, 0, 2, 5);
    // These corners give a QRect of width -1. FillRect treats it as empty, while Rectangle accepts
    // its corners in any order.
    canvas.FillRect(QRect(QPoint(3, 3), QPoint(1, 1)));
    QVERIFY(changedPixels(canvas, clWhite).isEmpty());
}

void TestCanvas::fillRectCoversTheRectsOwnPixels()
{
    TBitmap bitmap(6, 4);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Brush.SetColor(clGreyish);
    // This QRect is given by position and size and is filled in full: columns 1 to 3, rows 1 to 2.
    // Nothing is taken off its right and bottom edges, unlike with Rectangle.
    canvas.FillRect(QRect(1, 1, 3, 2));
    canvas.Brush.SetStyle(bsClear);
    // A clear brush fills nothing, so the grey block must survive a fill of the whole surface.
    canvas.FillRect(QRect(0, 0, 6, 4));
    QCOMPARE(picture(canvas, {{clWhite, u'.'}, {clGreyish, u'g'}}),
             (QStringList{u"......"_s, u".ggg.."_s, u".ggg.."_s, u"......"_s}));

    // giving the clear brush a colour makes it solid again
    canvas.Brush.SetColor(clBlue);
    QCOMPARE(canvas.Brush.Style(), bsSolid);
    canvas.FillRect(QRect(5, 3, 1, 1));
    QCOMPARE(canvas.Pixel(5, 3), clBlue);
}

void TestCanvas::triangleFillAndOutline()
{
    TBitmap bitmap(10, 8);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Brush.SetColor(clGreyish);
    // The last point is joined to the first without being repeated. On that closing edge row 3
    // lies at column 0.5, and the tie goes to column 0 as for any line.
    const QPoint points[] = {{1, 0}, {8, 3}, {0, 6}};
    canvas.Polygon(points);
    QCOMPARE(picture(canvas, {{clBlack, u'#'}, {clWhite, u'.'}, {clGreyish, u'g'}}),
             (QStringList{u".##......."_s, u".#g##....."_s, u".#ggg##..."_s, u"#gggggg##."_s,
                          u"#ggg###..."_s, u"#g##......"_s, u"##........"_s, u".........."_s}));
}

void TestCanvas::polygonOnOneRowDrawsItsRowOnly()
{
    TBitmap bitmap(404, 96);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Brush.SetColor(RGB(249, 239, 183));
    // The points lie on one line in the last row of the surface, so there is no area to fill. The
    // edge back from 17 to 0 draws pixel 17, which the edge towards it leaves out.
    const QPoint points[] = {{0, 95}, {8, 95}, {17, 95}};
    canvas.Polygon(points);
    QSet<QPoint> expected;
    for (int x = 0; x <= 17; ++x)
        expected.insert(QPoint(x, 95));
    QCOMPARE(changedPixels(canvas, clWhite), expected);
    for (const QPoint &p : expected)
        QCOMPARE(canvas.Pixel(p.x(), p.y()), clBlack);
}

void TestCanvas::degeneratePolygonsDoNotCrash()
{
    TBitmap bitmap(6, 6);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Brush.SetColor(clGreyish);
    // No point and a single point draw nothing: an edge from a point to itself has no pixels.
    canvas.Polygon({});
    const QPoint one[] = {{2, 2}};
    canvas.Polygon(one);
    QVERIFY(changedPixels(canvas, clWhite).isEmpty());
    // Two points are joined there and back. Each way leaves out its end, and together they set
    // both, columns 1 to 4.
    const QPoint two[] = {{1, 1}, {4, 1}};
    canvas.Polygon(two);
    QCOMPARE(changedPixels(canvas, clWhite), (QSet<QPoint>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
}

void TestCanvas::copyUnderRasterOperation_data()
{
    QTest::addColumn<TCopyMode>("mode");
    QTest::addColumn<TColor>("source");
    QTest::addColumn<TColor>("dest");
    QTest::addColumn<TColor>("result");

    QTest::newRow("SRCCOPY") << SRCCOPY << TColor(0x123456) << TColor(0xABCDEF) << TColor(0x123456);
    // The mode works on each bit of the colour by itself: 0x12 turned over is 0xED, 0x34 is 0xCB
    // and 0x56 is 0xA9.
    QTest::newRow("NOTSRCCOPY") << NOTSRCCOPY << TColor(0x123456) << TColor(0xABCDEF)
                                << TColor(0xEDCBA9);
    QTest::newRow("NOTSRCCOPY black") << NOTSRCCOPY << clBlack << clBlack << clWhite;
    QTest::newRow("SRCAND") << SRCAND << TColor(0xF0F0F0) << TColor(0x3C3C3C) << TColor(0x303030);
    QTest::newRow("SRCAND mask black") << SRCAND << clBlack << TColor(0x808000) << clBlack;
    // Source AND NOT destination: 0xFF00FF with 0xF0F0F0 leaves 0xF000F0. A white destination
    // therefore gives black from any source.
    QTest::newRow("SRCERASE") << SRCERASE << TColor(0xFF00FF) << TColor(0x0F0F0F)
                              << TColor(0xF000F0);
    QTest::newRow("SRCERASE white dest") << SRCERASE << TColor(0x808000) << clWhite << clBlack;
    QTest::newRow("SRCPAINT") << SRCPAINT << TColor(0x0F000F) << TColor(0x00F000)
                              << TColor(0x0FF00F);
    // other ternary codes follow their truth table
    QTest::newRow("SRCINVERT") << TCopyMode(0x00660046) << TColor(0xFF00F0) << TColor(0x0F0F0F)
                               << TColor(0xF00FFF);
    // The third byte of the code, 0x55, is the truth table. Its bit number 2 * source +
    // destination, plus 4 for a set pattern bit, holds the result. Bits 0, 2, 4 and 6 are set,
    // those for a destination bit of 0, so the destination is inverted and the source has no
    // effect.
    QTest::newRow("DSTINVERT") << TCopyMode(0x00550009) << TColor(0x123456) << TColor(0x0F0F0F)
                               << TColor(0xF0F0F0);
}

void TestCanvas::copyUnderRasterOperation()
{
    QFETCH(TCopyMode, mode);
    QFETCH(TColor, source);
    QFETCH(TColor, dest);
    QFETCH(TColor, result);
    TBitmap from(3, 2);
    TBitmap to(3, 2);
    from.Canvas().Brush.SetColor(source);
    from.Canvas().FillRect(QRect(0, 0, 3, 2));
    to.Canvas().Brush.SetColor(dest);
    to.Canvas().FillRect(QRect(0, 0, 3, 2));
    to.Canvas().CopyMode = mode;
    // Two columns are copied, so the third must keep its colour under whichever mode is tested.
    // The source starts at column 1, so the two rectangles differ in position.
    to.Canvas().CopyRect(QRect(0, 0, 2, 2), from.Canvas(), QRect(1, 0, 2, 2));
    for (int y = 0; y < 2; ++y) {
        QCOMPARE(to.Pixel(0, y), result);
        QCOMPARE(to.Pixel(1, y), result);
        QCOMPARE(to.Pixel(2, y), dest);
    }
}

void TestCanvas::copyIsClippedToBothSurfaces()
{
    TBitmap from(4, 4);
    TBitmap to(4, 4);
    // Each pixel gets its own colour, and with blue at 1 none is white, so a wrong offset or a
    // missed copy shows.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            from.SetPixel(x, y, RGB(x * 16, y * 16, 1));
    // Clipping one rectangle has to move the other along. Destination row 2 would need source row
    // -1 and stays white; row 3 takes source row 0.
    to.Canvas().CopyRect(QRect(-1, 2, 4, 4), from.Canvas(), QRect(0, -1, 4, 4));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // dest (x, y) takes source (x + 1, y - 3) where both lie on their surfaces
            const bool copied = y == 3 && x <= 2;
            QCOMPARE(to.Pixel(x, y), copied ? from.Pixel(x + 1, 0) : clWhite);
        }
    }
    // The edges lie at the limits of int, where adding a width or one to the right side overflows.
    // First the destination is far outside, then the source, and last both are empty; pixel (0, 0)
    // must still be white.
    to.Canvas().CopyRect(QRect(QPoint(INT_MAX - 1, INT_MIN), QPoint(INT_MAX, INT_MIN + 3)),
                         from.Canvas(), QRect(0, 0, 4, 4));
    to.Canvas().CopyRect(QRect(0, 0, 4, 4), from.Canvas(),
                         QRect(QPoint(INT_MIN, INT_MAX - 3), QPoint(INT_MIN + 3, INT_MAX)));
    to.Canvas().CopyRect(QRect(0, 0, 0, 4), from.Canvas(), QRect(0, 0, 0, 4));
    QCOMPARE(to.Pixel(0, 0), clWhite);
}

void TestCanvas::copyWithinOneSurfaceOverlapping()
{
    TBitmap bitmap(5, 1);
    for (int x = 0; x < 5; ++x)
        bitmap.SetPixel(x, 0, RGB(x, 0, 0));
    // Source and destination overlap by three pixels. A plain copy from left to right would read
    // pixels it had just written and spread column 0 over the row, so the source has to count as
    // it was before the call.
    bitmap.Canvas().CopyRect(QRect(1, 0, 4, 1), bitmap.Canvas(), QRect(0, 0, 4, 1));
    const QList<TColor> expected = {RGB(0, 0, 0), RGB(0, 0, 0), RGB(1, 0, 0), RGB(2, 0, 0),
                                    RGB(3, 0, 0)};
    for (int x = 0; x < 5; ++x)
        QCOMPARE(bitmap.Pixel(x, 0), expected.at(x));
}

void TestCanvas::lineToMinusOneReachesTopRow()
{
    TBitmap bitmap(404, 96);
    TCanvas &canvas = bitmap.Canvas();
    canvas.MoveTo(101, 95);
    // The end point is left out, so the line must aim at row -1 to set row 0.
    canvas.LineTo(101, -1);
    QSet<QPoint> expected;
    for (int y = 0; y <= 95; ++y)
        expected.insert(QPoint(101, y));
    QCOMPARE(changedPixels(canvas, clWhite), expected);
    // The pen keeps the end as given, outside the surface, and is not moved to its edge.
    QCOMPARE(canvas.PenPos(), QPoint(101, -1));
}

void TestCanvas::longLinesAreClippedExactly()
{
    // A fixed seed gives the same lines on each run of a build, so a failure can be repeated.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> far(-3000, 3000);
    // Up to three pixels outside the 20 x 20 surface on each side, so starts just beyond an edge
    // are drawn as well.
    std::uniform_int_distribution<int> near(-3, 22);
    for (int i = 0; i < 300; ++i) {
        // one end near or on the surface, the other far away, in either order
        QPoint a(near(random), near(random));
        QPoint b(far(random), far(random));
        if (i % 2)
            std::swap(a, b);
        // A line cut at the edge and started afresh there would have another error term and could
        // round differently. The clipped line must have the pixels of the full walk.
        QCOMPARE(lineFromTo(a, b, 20, 20), referenceLine(a, b, 20, 20));
    }
    const QPoint a(-2900, -7), b(2900, 25); // passes through without touching an end
    QCOMPARE(lineFromTo(a, b, 20, 20), referenceLine(a, b, 20, 20));
    // Two empty sets would also be equal, so this makes sure the line does cross the surface:
    // halfway along it is at (0, 9).
    QVERIFY(!referenceLine(a, b, 20, 20).isEmpty());
}

void TestCanvas::hugeCoordinates()
{
    TBitmap bitmap(8, 8);
    TCanvas &canvas = bitmap.Canvas();
    canvas.MoveTo(INT_MIN, INT_MIN);
    // The distance between the ends, 2^32 - 1, does not fit into an int, and walking from the
    // start would take about two thousand million steps before the surface is reached.
    canvas.LineTo(INT_MAX, INT_MAX);
    QSet<QPoint> diagonal;
    for (int i = 0; i < 8; ++i)
        diagonal.insert(QPoint(i, i));
    QCOMPARE(changedPixels(canvas, clWhite), diagonal);

    canvas.Brush.SetColor(clGreyish);
    // The outline lies far outside, so both opposite corners of the surface show the fill.
    canvas.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    QCOMPARE(canvas.Pixel(0, 0), clGreyish);
    QCOMPARE(canvas.Pixel(7, 7), clGreyish);

    // must neither hang nor overflow
    canvas.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    canvas.Ellipse(-100000, -100000, 100000, 100000);
    canvas.Ellipse(INT_MAX - 10, 0, INT_MAX, 5);
    canvas.FillRect(QRect(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX)));
    // The left side of the triangle lies at the lowest column and its tip at the highest, so the
    // surface is deep inside and far from any edge.
    const QPoint triangle[] = {{INT_MIN, INT_MIN}, {INT_MAX, 0}, {INT_MIN, INT_MAX}};
    canvas.Brush.SetColor(clBlue);
    canvas.Polygon(triangle);
    QCOMPARE(canvas.Pixel(4, 4), clBlue);
    // Runs leftwards, so the part on the surface is entered from the right.
    canvas.MoveTo(INT_MAX, 3);
    canvas.LineTo(INT_MIN, 3);
    QCOMPARE(canvas.Pixel(5, 3), clBlack);
    // Both texts lie outside the surface; nothing is compared, the calls just have to return.
    canvas.TextOut(INT_MAX, INT_MAX, u"x"_s);
    canvas.TextOut(INT_MIN, INT_MIN, u"x"_s);
}

void TestCanvas::zeroSizeSurfaceIgnoresDrawing()
{
    // A null image has no pixels, so the canvas has width and height 0 and each call below must
    // return without touching memory.
    QImage image;
    TCanvas canvas(image);
    TBitmap other(3, 3);
    canvas.Rectangle(0, 0, 5, 5);
    canvas.Ellipse(0, 0, 5, 5);
    canvas.MoveTo(0, 0);
    canvas.LineTo(5, 5);
    canvas.TextOut(0, 0, u"x"_s);
    canvas.SetPixel(0, 0, clBlack);
    canvas.CopyRect(QRect(0, 0, 3, 3), other.Canvas(), QRect(0, 0, 3, 3));
    // The copy is tried in both directions: as a source the empty canvas has nothing to give, and
    // the other bitmap stays white.
    other.Canvas().CopyRect(QRect(0, 0, 3, 3), canvas, QRect(0, 0, 3, 3));
    QCOMPARE(canvas.Pixel(0, 0), clBlack);
    QCOMPARE(canvas.Width(), 0);
    QCOMPARE(other.Pixel(0, 0), clWhite);
}

void TestCanvas::systemColorsAreResolved()
{
    const TColor windowText =
        fromQRgb(QGuiApplication::palette().color(QPalette::WindowText).rgb());
    const TColor buttonFace = fromQRgb(QGuiApplication::palette().color(QPalette::Button).rgb());
    QCOMPARE(ColorToRGB(clWindowText), windowText);
    QCOMPARE(ColorToRGB(clBtnFace), buttonFace);
    QCOMPARE(ColorToRGB(clTeal), clTeal);

    TBitmap bitmap(4, 4);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Pen.SetColor(clWindowText);
    canvas.Brush.SetColor(clBtnFace);
    canvas.Rectangle(0, 0, 4, 4);
    QCOMPARE(canvas.Pixel(0, 0), windowText);
    QCOMPARE(canvas.Pixel(1, 1), buttonFace);
    // Writing a single pixel must resolve the system colour as well, or reading it back would not
    // give the button's colour.
    canvas.SetPixel(0, 0, clBtnFace);
    QCOMPARE(canvas.Pixel(0, 0), buttonFace);
}

void TestCanvas::clearTextSetsOnlyGlyphPixelsInFontColor()
{
    TBitmap bitmap(60, 20);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Brush.SetColor(clBlue);
    canvas.FillRect(QRect(0, 0, 60, 20));
    canvas.Brush.SetStyle(bsClear);
    canvas.Font.SetName(u"Small Fonts"_s);
    // Name and size are set before the text is measured below, since the measured cell depends on
    // the font chosen.
    canvas.Font.SetSize(7);
    canvas.Font.SetColor(clFuchsia);
    canvas.TextOut(3, 4, u"<- Trinkzeitraum"_s);

    const QRect cell(3, 4, canvas.TextWidth(u"<- Trinkzeitraum"_s),
                     canvas.TextHeight(u"<- Trinkzeitraum"_s));
    const QSet<QPoint> changed = changedPixels(canvas, clBlue);
    // Rules out that the loop below passes because hardly anything was drawn.
    QVERIFY(changed.size() > 40);
    for (const QPoint &p : changed) {
        // No changed pixel may have a mixed colour, so the glyphs are drawn without smoothing.
        QCOMPARE(canvas.Pixel(p.x(), p.y()), clFuchsia);
        QVERIFY(cell.contains(p));
    }
    // TextOut moves the pen to the column after the cell. right() is the last column inside, hence
    // the one added; the row stays.
    QCOMPARE(canvas.PenPos(), QPoint(cell.right() + 1, 4));
}

void TestCanvas::solidTextFillsItsCell()
{
    TBitmap bitmap(30, 20);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Brush.SetColor(clGreyish);
    canvas.Font.SetColor(clBlue);
    canvas.TextOut(2, 3, u"Ab"_s);
    // The cell is as large as the measured width and height, so measuring and drawing must agree:
    // outside it stays white, and inside each pixel is either text or brush colour.
    const QRect cell(2, 3, canvas.TextWidth(u"Ab"_s), canvas.TextHeight(u"Ab"_s));
    int glyphPixels = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 30; ++x) {
            const TColor c = canvas.Pixel(x, y);
            if (!cell.contains(QPoint(x, y)))
                QCOMPARE(c, clWhite);
            else if (c == clBlue)
                ++glyphPixels;
            else
                QCOMPARE(c, clGreyish);
        }
    }
    QVERIFY(glyphPixels > 10);
}

void TestCanvas::characterThePixelFontsLackComesFromTheSystem_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("MS Sans Serif") << u"MS Sans Serif"_s;
    QTest::newRow("Small Fonts") << u"Small Fonts"_s;
}

void TestCanvas::characterThePixelFontsLackComesFromTheSystem()
{
    QFETCH(QString, name);
    // The visible NUL the conversion message shows: no pixel font has it.
    const QString nul = QString(QChar(0x2400));
    TBitmap bitmap(40, 30);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Font.SetName(name);
    canvas.Brush.SetStyle(bsClear);
    // The width is measured first, because a missing character measured as 0 would let the next
    // text overlap it; the drawing must then leave visible pixels too.
    QVERIFY(canvas.TextWidth(nul) > 0);
    canvas.TextOut(2, 2, nul);
    QVERIFY(changedPixels(canvas, clWhite).size() > 5);
}

void TestCanvas::textMetrics_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("height");
    QTest::addColumn<TFontStyles>("style");
    QTest::addColumn<int>("cellHeight");
    QTest::addColumn<int>("widthOfK");

    // The columns are the font height, the style bits, the height of the line and the width of one
    // K.
    QTest::newRow("MS Sans Serif -11") << u"MS Sans Serif"_s << -11 << 0u << 13 << 7;
    // the bold face: struck twice, one pixel wider
    QTest::newRow("MS Sans Serif -11 bold")
        << u"MS Sans Serif"_s << -11 << unsigned(fsBold) << 13 << 8;
    // each height gets the largest strike not taller than its cell, else the smallest
    QTest::newRow("MS Sans Serif -13") << u"MS Sans Serif"_s << -13 << 0u << 16 << 8;
    QTest::newRow("MS Sans Serif -12") << u"MS Sans Serif"_s << -12 << 0u << 13 << 7;
    // Above the largest strike nothing is scaled up: the cell stays at 20. Below the smallest, at
    // -2, it stays at 13.
    QTest::newRow("MS Sans Serif -40") << u"MS Sans Serif"_s << -40 << 0u << 20 << 10;
    QTest::newRow("MS Sans Serif -2") << u"MS Sans Serif"_s << -2 << 0u << 13 << 7;
    QTest::newRow("Small Fonts -9") << u"Small Fonts"_s << -9 << 0u << 11 << 6;
    QTest::newRow("Small Fonts -8") << u"Small Fonts"_s << -8 << 0u << 11 << 6;
    // The same measures as for the first row, so an unknown name ends at the default face.
    QTest::newRow("unknown name falls back") << u"No Such Face"_s << -11 << 0u << 13 << 7;
}

void TestCanvas::textMetrics()
{
    QFETCH(QString, name);
    QFETCH(int, height);
    QFETCH(TFontStyles, style);
    QFETCH(int, cellHeight);
    QFETCH(int, widthOfK);
    TBitmap bitmap(1, 1);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Font.SetName(name);
    canvas.Font.SetHeight(height);
    canvas.Font.SetStyle(style);
    QCOMPARE(canvas.TextHeight(u"K"_s), cellHeight);
    QCOMPARE(canvas.TextWidth(u"K"_s), widthOfK);
    // An empty text has no width, although the font still has a line height.
    QCOMPARE(canvas.TextWidth(QString()), 0);
    // Every glyph is as much wider in bold, not only the text as a whole.
    QCOMPARE(canvas.TextWidth(u"KK"_s), 2 * widthOfK);
}

void TestCanvas::fontSizeAndHeight_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("height");
    // The heights fit 96 pixels to the inch and 72 points to the inch, rounded to the nearest and
    // made negative: 8 * 96 / 72 is 10.67 and gives -11, while 7 gives 9.33 and so -9.
    QTest::newRow("8 pt") << 8 << -11;
    QTest::newRow("7 pt") << 7 << -9;
    QTest::newRow("10 pt") << 10 << -13;
    QTest::newRow("6 pt") << 6 << -8;
}

void TestCanvas::fontSizeAndHeight()
{
    QFETCH(int, size);
    QFETCH(int, height);
    TFont font;
    QCOMPARE(font.Name(), u"MS Sans Serif"_s);
    QCOMPARE(font.Size(), 8);
    font.SetSize(size);
    QCOMPARE(font.Height(), height);
    // The way back rounds too: 11 * 72 / 96 is 8.25 and gives 8, and 13 gives 9.75 and so 10. Each
    // size in the table survives both conversions.
    font.SetHeight(height);
    QCOMPARE(font.Size(), size);

    TFont copy;
    copy.Assign(font);
    QCOMPARE(copy, font);
}

QTEST_MAIN(TestCanvas)
#include "test_canvas.moc"
