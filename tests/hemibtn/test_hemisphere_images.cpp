/*
 * Renders button looks into released, pressed and mask bitmaps through BuildImages and checks the
 * pixels against shapes drawn separately. The tests start from mainWindowLook, change a few fields
 * and hand the result to Rendered, whose constructor does the build. Expected areas come from
 * FilledEllipse, expected rings from DrawBevelRing, and isFace and isGrey tell the two apart by
 * colour. In the mask, black marks pixels that belong to the button and white marks what is cut
 * away. The fonts are registered before the first test, because captions are measured and drawn.
 */
#include "Hemibtn/hemisphere_images.h"
#include "toolkit/graphics/tcanvas.h"

#include <QTest>

#include <climits>

namespace {

// Fields not set here keep the defaults of ButtonLook, and the tests lean on them: one outer
// bevel, no inner bevel, bevel width 2, an opaque face and an empty caption. A change to those
// defaults moves the expected rows and insets below.
ButtonLook mainWindowLook()
{
    ButtonLook look;
    look.face.width = 25;
    look.face.height = 25;
    look.face.faceRed = 0;
    look.face.faceGreen = 128;
    look.face.faceBlue = 128;
    look.font.SetName(QStringLiteral("MS Sans Serif"));
    look.font.SetHeight(-11);
    look.font.SetStyle(fsBold);
    return look;
}

// The build runs in the constructor body, when the three bitmaps are already constructed, so they
// can be passed on although they are declared further down. Tests that build a second time into
// the same bitmaps need a non-const object.
struct Rendered
{
    explicit Rendered(const ButtonLook &look) { BuildImages(look, out, in, mask); }
    TBitmap out;
    TBitmap in;
    TBitmap mask;
};

// Shading scales the channels, so the test face keeps red at 0 and green equal to blue: both 202
// (released centre) and 54 (pressed centre) pass. Green above 0 keeps black out, so a pixel is
// never face and grey at once.
bool isFace(TColor c)
{
    return GetRValue(c) == 0 && GetGValue(c) > 0 && GetGValue(c) == GetBValue(c);
}

// Black and white pass too, so the callers first narrow the pixel down to the black part of the
// mask outside the face.
bool isGrey(TColor c)
{
    return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c);
}

// First and last column of a row where pred holds, or (-1, -1).
template <typename Pred> QPoint spanOf(int width, int y, Pred pred)
{
    // Columns start at 0, so -1 can stand for "not found". Gaps between the two ends are not
    // reported.
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x) {
        if (pred(x, y)) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return QPoint(first, last);
}

// With an odd row count the middle row belongs to the half passed in: 13 entries serve 25 rows,
// and i = 12 writes index 12 twice. Rows the half does not reach keep (-1, -1), which is also what
// spanOf returns for an empty row.
QList<QPoint> mirrored(const QList<QPoint> &topHalf, int rows)
{
    QList<QPoint> all(rows, QPoint(-1, -1));
    for (int i = 0; i < topHalf.size(); ++i) {
        all[i] = topHalf[i];
        all[rows - 1 - i] = topHalf[i];
    }
    return all;
}

// The platform's filled ellipse in (inset, inset, w - inset, h - inset), black on white.
struct FilledEllipse
{
    FilledEllipse(int w, int h, int inset) : image(w, h)
    {
        // Pen and brush are both black so that outline pixels count as part of the shape. Right
        // and bottom are exclusive: inset 0 on 25 x 25 reaches column 24, inset 2 spans columns 2
        // to 22 in the middle row.
        image.Canvas().Pen.SetColor(clBlack);
        image.Canvas().Brush.SetColor(clBlack);
        image.Canvas().Ellipse(inset, inset, w - inset, h - inset);
    }
    bool contains(int x, int y) const { return image.Pixel(x, y) == clBlack; }
    TBitmap image;
};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table for the slot of the same name, which then runs once per row, so the two names must
// stay in step.
class TestHemisphereImages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mainWindowMaskAndFaceRows();
    void bandsShowTheirRings_data();
    void bandsShowTheirRings();
    void withoutBevelTheFaceIsNotCut();
    void pressedEqualsReleasedWithoutShading_data();
    void pressedEqualsReleasedWithoutShading();
    void borderColourChangesOnlyBorderPixels_data();
    void borderColourChangesOnlyBorderPixels();
    void captionOrigin_data();
    void captionOrigin();
    void captionSameOnBothFacesAndOpaqueOnTransparentFace();
    void emptyCaptionDrawsNothing();
    void tooSmallLeavesImages();
    void hugeBevelWidthStillRenders_data();
    void hugeBevelWidthStillRenders();
    void imagesKeepTheirPixelFormat();
};

void TestHemisphereImages::initTestCase()
{
    // Runs before the tests; if it fails, Qt Test skips them instead of reporting pixel
    // differences caused by a missing font.
    QVERIFY(registerPixelFonts());
}

void TestHemisphereImages::mainWindowMaskAndFaceRows()
{
    // One bevel of width 2 insets the face by 2 on each side. Face rows 0, 1, 23 and 24 are
    // therefore empty, and the middle row shrinks from columns 0 to 24 in the mask to columns 2 to
    // 22 in the face.
    const Rendered r(mainWindowLook());
    QCOMPARE(r.mask.Width(), 25);
    QCOMPARE(r.out.Height(), 25);
    const QList<QPoint> maskRows = mirrored({{9, 15},
                                             {7, 17},
                                             {5, 19},
                                             {4, 20},
                                             {3, 21},
                                             {2, 22},
                                             {2, 22},
                                             {1, 23},
                                             {1, 23},
                                             {0, 24},
                                             {0, 24},
                                             {0, 24},
                                             {0, 24}},
                                            25);
    const QList<QPoint> faceRows = mirrored({{-1, -1},
                                             {-1, -1},
                                             {9, 15},
                                             {7, 17},
                                             {6, 18},
                                             {5, 19},
                                             {4, 20},
                                             {3, 21},
                                             {3, 21},
                                             {2, 22},
                                             {2, 22},
                                             {2, 22},
                                             {2, 22}},
                                            25);
    for (int y = 0; y < 25; ++y) {
        const QPoint maskSpan =
            spanOf(25, y, [&](int x, int y) { return r.mask.Pixel(x, y) == clBlack; });
        QCOMPARE(maskSpan, maskRows[y]);
        for (int x = 0; x < 25; ++x) {
            const bool black = r.mask.Pixel(x, y) == clBlack;
            // White exactly where it is not black: the mask may hold no third colour.
            QCOMPARE(r.mask.Pixel(x, y) == clWhite, !black);
            // Inside the mask: the face where it belongs, the ring's greys around it.
            if (black && !isFace(r.out.Pixel(x, y)))
                QVERIFY2(isGrey(r.out.Pixel(x, y)),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
        // The mask is part of the condition because the released image can hold face colour
        // outside the control, as withoutBevelTheFaceIsNotCut shows.
        const QPoint faceSpan = spanOf(25, y, [&](int x, int y) {
            return r.mask.Pixel(x, y) == clBlack && isFace(r.out.Pixel(x, y));
        });
        QCOMPARE(faceSpan, faceRows[y]);
    }
}

void TestHemisphereImages::bandsShowTheirRings_data()
{
    // Bevels travel as int and are cast back in the test. A ring2Inset of -1 means a single band.
    // In these rows the outer ring is inset by half the bevel width rounded down, 1 for widths 2
    // and 3. The inner ring uses half rounded up, 1 or 2, plus the outer band's width if there is
    // one: 2 + 1 = 3 and 3 + 2 = 5.
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("bevelWidth");
    QTest::addColumn<int>("ring1Inset");
    QTest::addColumn<bool>("ring1Raised");
    QTest::addColumn<int>("ring2Inset");
    QTest::addColumn<bool>("ring2Raised");
    QTest::newRow("outer lowered, BW 2")
        << int(Hemibtn::hbLowered) << int(Hemibtn::hbNone) << 2 << 1 << false << -1 << false;
    QTest::newRow("inner raised alone, BW 2")
        << int(Hemibtn::hbNone) << int(Hemibtn::hbRaised) << 2 << 1 << true << -1 << false;
    QTest::newRow("both, BW 2") << int(Hemibtn::hbLowered) << int(Hemibtn::hbRaised) << 2 << 1
                                << false << 3 << true;
    QTest::newRow("both raised-lowered, BW 2")
        << int(Hemibtn::hbRaised) << int(Hemibtn::hbLowered) << 2 << 1 << true << 3 << false;
    QTest::newRow("inner alone, BW 3")
        << int(Hemibtn::hbNone) << int(Hemibtn::hbLowered) << 3 << 2 << false << -1 << false;
    QTest::newRow("outer alone, BW 3")
        << int(Hemibtn::hbRaised) << int(Hemibtn::hbNone) << 3 << 1 << true << -1 << false;
    QTest::newRow("both, BW 3") << int(Hemibtn::hbLowered) << int(Hemibtn::hbLowered) << 3 << 1
                                << false << 5 << false;
}

void TestHemisphereImages::bandsShowTheirRings()
{
    QFETCH(int, outer);
    QFETCH(int, inner);
    QFETCH(int, bevelWidth);
    QFETCH(int, ring1Inset);
    QFETCH(bool, ring1Raised);
    QFETCH(int, ring2Inset);
    QFETCH(bool, ring2Raised);
    ButtonLook look = mainWindowLook();
    look.bevelOuter = THemisphereBevel(outer);
    look.bevelInner = THemisphereBevel(inner);
    look.face.bevelWidth = bevelWidth;
    const int size = 31;
    look.face.width = look.face.height = size;
    const Rendered r(look);

    // Each band is one bevel width wide. With two bands of width 3 the outer one lies between
    // insets 0 and 3, the inner one between 3 and 6, and the face starts at inset 6. With one band
    // insetMask and faceMask are the same shape.
    const int bands = ring2Inset < 0 ? 1 : 2;
    const FilledEllipse control(size, size, 0);
    const FilledEllipse insetMask(size, size, bevelWidth);
    const FilledEllipse faceMask(size, size, bands * bevelWidth);
    // Each ring is drawn alone on its own bitmap. A ring's stamps are wider than its band, so in
    // the built image the bands decide which ring a pixel shows. Without a second band ring2 stays
    // blank and is not compared.
    TBitmap ring1(size, size);
    DrawBevelRing(ring1, ring1Inset, ring1Inset, size - ring1Inset, size - ring1Inset, bevelWidth,
                  ring1Raised);
    TBitmap ring2(size, size);
    if (bands == 2)
        DrawBevelRing(ring2, ring2Inset, ring2Inset, size - ring2Inset, size - ring2Inset,
                      bevelWidth, ring2Raised);

    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Pressing the button may change the face and nothing else, so this check also covers
            // the pixels outside the control, before the loop skips them.
            QCOMPARE(r.in.Pixel(x, y) == r.out.Pixel(x, y) || faceMask.contains(x, y), true);
            if (!control.contains(x, y))
                continue;
            // The order matters: the face is tested first, then what lies outside insetMask is the
            // outer band, and the remainder can only be the inner band.
            if (faceMask.contains(x, y))
                QVERIFY(isFace(r.out.Pixel(x, y)));
            else if (!insetMask.contains(x, y))
                QCOMPARE(r.out.Pixel(x, y), ring1.Pixel(x, y));
            else
                QCOMPARE(r.out.Pixel(x, y), ring2.Pixel(x, y));
        }
    }
}

void TestHemisphereImages::withoutBevelTheFaceIsNotCut()
{
    ButtonLook look = mainWindowLook();
    // With both bevels off there is no band whose drawing would trim the face to an ellipse.
    look.bevelOuter = Hemibtn::hbNone;
    look.borderStyle = Hemibtn::bsSingle;
    look.borderColor = clFuchsia;
    const Rendered r(look);
    // Row 0 of the face pass reaches columns 8 to 17, past the control's ellipse (9 to 15).
    QVERIFY(isFace(r.out.Pixel(8, 0)));
    QCOMPARE(r.mask.Pixel(8, 0), clWhite);
    // The border runs on the control's outline.
    TBitmap outline(25, 25);
    // The clear brush leaves the inside unpainted, so black marks the outline alone. Comparing the
    // two conditions for equality checks both directions: the border covers the whole outline and
    // no other pixel.
    outline.Canvas().Pen.SetColor(clBlack);
    outline.Canvas().Brush.SetStyle(bsClear);
    outline.Canvas().Ellipse(0, 0, 25, 25);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x)
            QCOMPARE(r.out.Pixel(x, y) == clFuchsia, outline.Pixel(x, y) == clBlack);
}

void TestHemisphereImages::pressedEqualsReleasedWithoutShading_data()
{
    // Two ways to bring the shading to zero. The pressed face uses the negated shading of the
    // released one, and zero negated is still zero, so both come out in the plain colour.
    QTest::addColumn<bool>("faceShaded");
    QTest::addColumn<double>("attenControl");
    QTest::newRow("unshaded face") << false << 1.0;
    QTest::newRow("AttenControl 0") << true << 0.0;
}

void TestHemisphereImages::pressedEqualsReleasedWithoutShading()
{
    QFETCH(bool, faceShaded);
    QFETCH(double, attenControl);
    ButtonLook look = mainWindowLook();
    look.face.faceShaded = faceShaded;
    look.face.attenControl = attenControl;
    // An inner bevel and a caption are added so that the comparison also shows that neither of
    // them differs between the two states.
    look.bevelInner = Hemibtn::hbRaised;
    look.caption = QStringLiteral("K");
    const Rendered r(look);
    QCOMPARE(r.in.image(), r.out.image());
}

void TestHemisphereImages::borderColourChangesOnlyBorderPixels_data()
{
    // The border sits on the edge of the face, so its inset is the number of bevels times the
    // width of 2: 2, 4 or 0.
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("borderInset");
    QTest::newRow("one bevel: on the face's edge")
        << int(Hemibtn::hbLowered) << int(Hemibtn::hbNone) << 2;
    QTest::newRow("two bevels: on the face's edge")
        << int(Hemibtn::hbLowered) << int(Hemibtn::hbRaised) << 4;
    QTest::newRow("no bevel: on the outline") << int(Hemibtn::hbNone) << int(Hemibtn::hbNone) << 0;
}

void TestHemisphereImages::borderColourChangesOnlyBorderPixels()
{
    QFETCH(int, outer);
    QFETCH(int, inner);
    QFETCH(int, borderInset);
    ButtonLook look = mainWindowLook();
    look.bevelOuter = THemisphereBevel(outer);
    look.bevelInner = THemisphereBevel(inner);
    look.borderStyle = Hemibtn::bsSingle;
    // Built with the default border colour. The test needs that default to differ from navy, or no
    // border pixel would change.
    const Rendered gray(look);
    look.borderColor = clNavy;
    const Rendered navy(look);
    TBitmap outline(25, 25);
    outline.Canvas().Pen.SetColor(clBlack);
    outline.Canvas().Brush.SetStyle(bsClear);
    outline.Canvas().Ellipse(borderInset, borderInset, 25 - borderInset, 25 - borderInset);
    int border = 0;
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 25; ++x) {
            const bool onBorder = outline.Pixel(x, y) == clBlack;
            border += onBorder;
            QCOMPARE(navy.out.Pixel(x, y) != gray.out.Pixel(x, y), onBorder);
            QCOMPARE(navy.in.Pixel(x, y) != gray.in.Pixel(x, y), onBorder);
            if (onBorder)
                QCOMPARE(navy.in.Pixel(x, y), clNavy);
        }
    }
    // Guards against an empty outline, with which the loop would pass without having seen a border
    // pixel.
    QVERIFY(border > 0);
    QCOMPARE(navy.mask.image(), gray.mask.image());

    // With the border switched off its colour must have no effect at all, so whole images are
    // compared.
    look.borderStyle = Hemibtn::bsNone;
    const Rendered plainNavy(look);
    look.borderColor = clGray;
    const Rendered plainGray(look);
    QCOMPARE(plainNavy.out.image(), plainGray.out.image());
    QCOMPARE(plainNavy.in.image(), plainGray.in.image());
}

void TestHemisphereImages::captionOrigin_data()
{
    // The rows fit (25 - 2 - cell) / 2 with ties rounded to even: 9 wide gives 7, 8 wide gives 7.5
    // and so 8, 6 wide gives 8.5 and so 8. A cell of 40 gives -8.5 and so -8: the origin goes
    // negative and is not clamped.
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<QPoint>("origin");
    QTest::newRow("9 x 13") << QSize(9, 13) << QPoint(7, 5);
    QTest::newRow("8 wide, 7.5 to even") << QSize(8, 13) << QPoint(8, 5);
    QTest::newRow("6 wide, 8.5 to even") << QSize(6, 13) << QPoint(8, 5);
    QTest::newRow("12 high, 5.5 to even") << QSize(9, 12) << QPoint(7, 6);
    QTest::newRow("wider than the button") << QSize(40, 13) << QPoint(-8, 5);
}

void TestHemisphereImages::captionOrigin()
{
    QFETCH(QSize, cell);
    QFETCH(QPoint, origin);
    QCOMPARE(CaptionOrigin(25, 25, cell.width(), cell.height()), origin);
}

void TestHemisphereImages::captionSameOnBothFacesAndOpaqueOnTransparentFace()
{
    ButtonLook look = mainWindowLook();
    look.caption = QStringLiteral("K");
    // Navy has red 0, green 0 and blue 128, so it is neither a face colour nor a grey, and an
    // exact match identifies caption pixels.
    look.font.SetColor(clNavy);
    look.face.faceTransparent = true;
    const Rendered r(look);

    // The text is measured on a scratch bitmap with the same font, so the expected cell follows
    // the font in use and needs no fixed size.
    TBitmap probe(1, 1);
    probe.Canvas().Font.Assign(look.font);
    const QPoint origin = CaptionOrigin(25, 25, probe.Canvas().TextWidth(look.caption),
                                        probe.Canvas().TextHeight(look.caption));
    const QRect cell(origin, QSize(probe.Canvas().TextWidth(look.caption),
                                   probe.Canvas().TextHeight(look.caption)));
    const FilledEllipse faceMask(25, 25, 2);
    int captionPixels = 0;
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 25; ++x) {
            const bool caption = r.out.Pixel(x, y) == clNavy;
            QCOMPARE(r.in.Pixel(x, y) == clNavy, caption);
            if (caption) {
                ++captionPixels;
                QVERIFY(cell.contains(x, y));
                QCOMPARE(r.mask.Pixel(x, y), clBlack);
            } else if (faceMask.contains(x, y)) {
                // A see-through face: every visited face pixel is cut out of the mask.
                QCOMPARE(r.mask.Pixel(x, y), clWhite);
            } else if (r.mask.Pixel(x, y) == clBlack) {
                QVERIFY(isGrey(r.out.Pixel(x, y)));
            }
        }
    }
    // Shows that a caption was really drawn; with none, the caption branch above would not have
    // run.
    QVERIFY(captionPixels > 5);
    QCOMPARE(r.mask.Pixel(12, 0), clBlack); // the ring's band stays opaque
}

void TestHemisphereImages::emptyCaptionDrawsNothing()
{
    ButtonLook look = mainWindowLook();
    look.face.faceTransparent = true;
    // The caption is left empty, but its colour is set to one that would stand out if anything
    // were drawn.
    look.font.SetColor(clNavy);
    const Rendered r(look);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x)
            QVERIFY(r.out.Pixel(x, y) != clNavy);
    const FilledEllipse faceMask(25, 25, 2);
    // The centre is cut out because the face is transparent and no caption pixel keeps it opaque;
    // the next check confirms that it lies inside the face.
    QCOMPARE(r.mask.Pixel(12, 12), clWhite);
    QCOMPARE(faceMask.contains(12, 12), true);
}

void TestHemisphereImages::tooSmallLeavesImages()
{
    ButtonLook look = mainWindowLook();
    // Filled once at a valid size, so that there is content a rejected build could destroy.
    Rendered r(look);
    const QImage before = r.out.image();
    look.face.width = 1;
    BuildImages(look, r.out, r.in, r.mask);
    QCOMPARE(r.out.image(), before);
    // The width is restored first, so that the height of 0 alone is the reason for the second
    // rejection.
    look.face.width = 25;
    look.face.height = 0;
    BuildImages(look, r.out, r.in, r.mask);
    QCOMPARE(r.out.image(), before);
}

void TestHemisphereImages::hugeBevelWidthStillRenders_data()
{
    // With two bevels the face is inset by twice the width. Width 6 leaves 25 - 24 = 1 pixel,
    // width 13 already inverts the rectangle after one band (25 - 26 = -1), and doubling INT_MAX
    // does not fit an int.
    QTest::addColumn<int>("bevelWidth");
    QTest::newRow("rings meet at the centre") << 6;
    QTest::newRow("inset at the centre") << 13;
    QTest::newRow("wider than the button") << 30;
    QTest::newRow("largest integer") << INT_MAX;
}

void TestHemisphereImages::hugeBevelWidthStillRenders()
{
    QFETCH(int, bevelWidth);
    ButtonLook look = mainWindowLook();
    look.bevelInner = Hemibtn::hbRaised;
    look.borderStyle = Hemibtn::bsSingle;
    look.caption = QStringLiteral("K");
    look.face.bevelWidth = bevelWidth;
    const Rendered r(look);
    QCOMPARE(r.out.Width(), 25);
    QCOMPARE(r.in.Height(), 25);
    // The control's outline does not depend on the bevels.
    const FilledEllipse control(25, 25, 0);
    QCOMPARE(r.mask.image(), control.image.image());
}

void TestHemisphereImages::imagesKeepTheirPixelFormat()
{
    Rendered r(mainWindowLook());
    // The format is changed between two builds, so the second one has to draw into a 16-bit bitmap
    // while the pressed image keeps 24 bits.
    r.out.SetPixelFormat(pf16bit);
    BuildImages(mainWindowLook(), r.out, r.in, r.mask);
    QCOMPARE(r.out.PixelFormat(), pf16bit);
    QCOMPARE(r.in.PixelFormat(), pf24bit);
    // A 5-5-5 image keeps only the top five bits of each channel, shown widened to eight by
    // repeating them (200 = 11001000 reads 11001110).
    QCOMPARE(r.out.Pixel(12, 12), RGB(0, 206, 206));
    // The pressed centre keeps its full eight bits: 128 - 73.9 rounds to 54.
    QCOMPARE(r.in.Pixel(12, 12), RGB(0, 54, 54));
}

// Creates an application object with GUI support, which text drawing needs. The .moc file has to
// be included after the class because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestHemisphereImages)
#include "test_hemisphere_images.moc"
