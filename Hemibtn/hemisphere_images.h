#pragma once

#include "Hemibtn/hemisphere_shading.h"
#include "Hemibtn/hemisphere_types.h"
#include "toolkit/graphics/tbitmap.h"
#include "toolkit/graphics/tfont.h"

#include <QString>

#include <memory>

// Everything that shapes a button's three images.
struct ButtonLook
{
    FaceShading face; // size, bevel width, face colour and glyph settings
    THemisphereBevel bevelOuter = Hemibtn::hbLowered;
    THemisphereBevel bevelInner = Hemibtn::hbNone;
    TBorderStyle borderStyle = Hemibtn::bsNone;
    TColor borderColor = clGray;
    QString caption;
    TFont font;
};

// The temporary layers of one rendering run; all white at the start.
struct WorkImages
{
    WorkImages(int width, int height);
    Q_DISABLE_COPY_MOVE(WorkImages)

    TBitmap ScratchImage;
    TBitmap WorkIn;
    TBitmap WorkOut;
    TBitmap InsetMask;
    TBitmap FaceMask;
    std::unique_ptr<TBitmap> BevelRing1;
    std::unique_ptr<TBitmap> BevelRing2;
    int BevelCount = 0;
};

int BevelCountOf(THemisphereBevel outer, THemisphereBevel inner);

void BuildMasks(const ButtonLook &look, WorkImages &work, TBitmap &imageMask);
void BuildBevels(const ButtonLook &look, WorkImages &work);
// Where the caption's text cell goes: centred in (0, 0, width - 2, height - 2), ties to even.
QPoint CaptionOrigin(int width, int height, int textWidth, int textHeight);
void DrawCaption(const ButtonLook &look, WorkImages &work, TBitmap &imageMask);
void ComposeImages(const ButtonLook &look, WorkImages &work, TBitmap &imageOut, TBitmap &imageIn);

// Renders the released face, the pressed face and the mask at the look's size; below 2 x 2
// it leaves the images as they are. The images keep their pixel format.
void BuildImages(const ButtonLook &look, TBitmap &imageOut, TBitmap &imageIn, TBitmap &imageMask);
