/*
 * Renders an elliptical button as a released image, a pressed image and a mask by combining the
 * layers in WorkImages with raster operations. BuildImages fixes the order: masks, bevel rings
 * trimmed by them, shaded face, caption on top of it, and last the merge into the output images.
 * Later steps read what earlier ones left in WorkImages, so they cannot be swapped. The masks are
 * black inside their ellipse and white outside, which lets AND cut a layer to shape and OR join
 * the pieces.
 */
#include "Hemibtn/hemisphere_images.h"

#include "toolkit/graphics/tcanvas.h"

#include <QRect>

namespace {

QRect wholeImage(const TBitmap &image)
{
    return QRect(0, 0, image.Width(), image.Height());
}

// Combines the whole source into the whole dest. With SRCAND a white source pixel keeps dest and a
// black one blackens it; with SRCPAINT a black source pixel keeps dest. The mode goes back to
// SRCCOPY so that it does not leak into later copies on this canvas.
void copyImage(TBitmap &dest, TBitmap &source, TCopyMode mode)
{
    TCanvas &canvas = dest.Canvas();
    canvas.CopyMode = mode;
    canvas.CopyRect(wholeImage(dest), source.Canvas(), wholeImage(source));
    canvas.CopyMode = SRCCOPY;
}

// Insets are computed wide: a huge BevelWidth must give an empty rectangle, not an overflow.
// An empty or inverted rectangle draws nothing, so such a bevel band simply stays blank.
bool insetRect(const ButtonLook &look, double inset, int &x1, int &y1, int &x2, int &y2)
{
    const double w = look.face.width;
    const double h = look.face.height;
    // On a face 100 wide, inset 6 gives the edges 6 and 94; inset 50 is refused because no column
    // is left between them.
    if (inset < 0 || w - inset <= inset || h - inset <= inset)
        return false;
    x1 = y1 = int(inset);
    x2 = int(w - inset);
    y2 = int(h - inset);
    return true;
}

void blackEllipse(TBitmap &image, const ButtonLook &look, double inset)
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!insetRect(look, inset, x1, y1, x2, y2))
        return;
    TCanvas &canvas = image.Canvas();
    canvas.Pen.SetColor(clBlack);
    canvas.Pen.SetStyle(psSolid);
    canvas.Brush.SetColor(clBlack);
    canvas.Ellipse(x1, y1, x2, y2);
}

std::unique_ptr<TBitmap> makeRing(const ButtonLook &look, double inset, bool raised)
{
    auto ring = std::make_unique<TBitmap>(look.face.width, look.face.height);
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (insetRect(look, inset, x1, y1, x2, y2))
        DrawBevelRing(*ring, x1, y1, x2, y2, look.face.bevelWidth, raised);
    return ring;
}

} // namespace

WorkImages::WorkImages(int width, int height)
    : ScratchImage(width, height), WorkIn(width, height), WorkOut(width, height),
      InsetMask(width, height), FaceMask(width, height)
{}

int BevelCountOf(THemisphereBevel outer, THemisphereBevel inner)
{
    return (outer != Hemibtn::hbNone ? 1 : 0) + (inner != Hemibtn::hbNone ? 1 : 0);
}

// InsetMask starts at the inner edge of the first bevel, FaceMask at the edge of the face. They
// differ only with two bevels: at bevel width 4 they lie 4 and 8 pixels in.
void BuildMasks(const ButtonLook &look, WorkImages &work, TBitmap &imageMask)
{
    const double bw = look.face.bevelWidth;
    const bool noBevel = look.bevelOuter == Hemibtn::hbNone && look.bevelInner == Hemibtn::hbNone;
    blackEllipse(work.InsetMask, look, noBevel ? 0 : bw);
    if (look.bevelOuter != Hemibtn::hbNone && look.bevelInner != Hemibtn::hbNone)
        blackEllipse(work.FaceMask, look, 2 * bw);
    else
        copyImage(work.FaceMask, work.InsetMask, SRCCOPY);

    imageMask.SetSize(look.face.width, look.face.height);
    TCanvas &canvas = imageMask.Canvas();
    canvas.Brush.SetColor(clWhite);
    canvas.FillRect(wholeImage(imageMask));
    blackEllipse(imageMask, look, 0);
}

void BuildBevels(const ButtonLook &look, WorkImages &work)
{
    const double bw = look.face.bevelWidth;
    work.BevelCount = 0;
    if (look.bevelOuter == Hemibtn::hbNone && look.bevelInner == Hemibtn::hbNone)
        return;
    work.BevelCount = 1;
    if (look.bevelOuter == Hemibtn::hbNone) {
        // A lone inner bevel takes the first ring, with its centre line rounded up: width 5 gives
        // inset 3, where an outer bevel gets inset 2.
        work.BevelRing1 = makeRing(look, CeilInt(bw / 2), look.bevelInner == Hemibtn::hbRaised);
        copyImage(*work.BevelRing1, work.InsetMask, SRCAND);
        return;
    }
    work.BevelRing1 = makeRing(look, FloorInt(bw / 2), look.bevelOuter == Hemibtn::hbRaised);
    copyImage(*work.BevelRing1, work.InsetMask, SRCAND);
    if (look.bevelInner == Hemibtn::hbNone)
        return;
    work.BevelCount = 2;
    work.BevelRing2 = makeRing(look, CeilInt(bw + bw / 2), look.bevelInner == Hemibtn::hbRaised);
    copyImage(*work.BevelRing2, work.FaceMask, SRCAND);
    // The second ring may fill only the band between the two ellipses. FaceMask has blackened it
    // over the face; the inverted InsetMask blackens it over the outer bevel.
    copyImage(work.ScratchImage, work.InsetMask, NOTSRCCOPY);
    copyImage(*work.BevelRing2, work.ScratchImage, SRCAND);
}

QPoint CaptionOrigin(int width, int height, int textWidth, int textHeight)
{
    // A face 75 wide with text 40 wide gives 16.5, hence 16. Text wider than the face gets a
    // negative origin and overhangs both sides.
    return QPoint(RoundEven((double(width) - 2 - textWidth) / 2),
                  RoundEven((double(height) - 2 - textHeight) / 2));
}

void DrawCaption(const ButtonLook &look, WorkImages &work, TBitmap &imageMask)
{
    if (look.caption.isEmpty())
        return;
    for (TBitmap *face : {&work.WorkOut, &work.WorkIn}) {
        face->Canvas().Font.Assign(look.font);
        face->Canvas().Brush.SetStyle(bsClear);
    }
    TCanvas &out = work.WorkOut.Canvas();
    const int tw = out.TextWidth(look.caption);
    const int th = out.TextHeight(look.caption);
    const QPoint origin = CaptionOrigin(look.face.width, look.face.height, tw, th);
    const int tx = origin.x();
    const int ty = origin.y();
    out.TextOut(tx, ty, look.caption);
    work.WorkIn.Canvas().TextOut(tx, ty, look.caption);

    // ShadeFace has turned the transparent face white in the mask; drawing the text there in black
    // makes the letters opaque again.
    if (look.face.faceTransparent) {
        TCanvas &mask = imageMask.Canvas();
        mask.Font.Assign(look.font);
        mask.Font.SetColor(clBlack);
        mask.Brush.SetStyle(bsClear);
        mask.TextOut(tx, ty, look.caption);
    }
}

void ComposeImages(const ButtonLook &look, WorkImages &work, TBitmap &imageOut, TBitmap &imageIn)
{
    const int w = look.face.width;
    const int h = look.face.height;
    // The inverted FaceMask is black outside the face, so the AND clears everything there,
    // overhanging caption included. The rings can then be ORed into black without changing their
    // greys.
    copyImage(work.ScratchImage, work.FaceMask, NOTSRCCOPY);
    if (work.BevelCount > 0) {
        copyImage(work.WorkOut, work.ScratchImage, SRCAND);
        copyImage(work.WorkIn, work.ScratchImage, SRCAND);
    }
    imageOut.SetSize(w, h);
    copyImage(imageOut, work.WorkOut, SRCCOPY);
    imageIn.SetSize(w, h);
    copyImage(imageIn, work.WorkIn, SRCCOPY);
    for (TBitmap *ring : {work.BevelRing1.get(), work.BevelRing2.get()}) {
        if (!ring)
            continue;
        copyImage(imageOut, *ring, SRCPAINT);
        copyImage(imageIn, *ring, SRCPAINT);
    }
    if (look.borderStyle == Hemibtn::bsSingle) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // The border follows the edge of the face: two bevels of width 3 put it 6 pixels in.
        if (insetRect(look, double(work.BevelCount) * look.face.bevelWidth, x1, y1, x2, y2)) {
            for (TBitmap *image : {&imageOut, &imageIn}) {
                TCanvas &canvas = image->Canvas();
                canvas.Pen.SetColor(look.borderColor);
                canvas.Pen.SetStyle(psSolid);
                canvas.Brush.SetStyle(bsClear);
                canvas.Ellipse(x1, y1, x2, y2);
            }
        }
    }
}

void BuildImages(const ButtonLook &look, TBitmap &imageOut, TBitmap &imageIn, TBitmap &imageMask)
{
    const int w = look.face.width;
    const int h = look.face.height;
    if (w < 2 || h < 2)
        return;
    WorkImages work(w, h);
    BuildMasks(look, work, imageMask);
    BuildBevels(look, work);
    ShadeFace(look.face, work.BevelCount, work.FaceMask, work.WorkOut, work.WorkIn, imageMask);
    DrawCaption(look, work, imageMask);
    ComposeImages(look, work, imageOut, imageIn);
}
