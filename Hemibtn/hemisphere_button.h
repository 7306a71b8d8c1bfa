#pragma once

#include "Hemibtn/hemisphere_images.h"
#include "Hemibtn/hemisphere_types.h"
#include "toolkit/graphics/tbitmap.h"
#include "toolkit/graphics/tfont.h"

#include <QSize>
#include <QWidget>

class TCanvas;

// A round push button drawn as a shaded hemisphere from three images rendered ahead of time:
// the released face ImageOut, the pressed face ImageIn and the mask ImageMask (black where the
// button shows). It is see-through: outside the mask's black area the parent's pixels stay.
//
// Its look is rendered when a property that shapes it is written with a new value or its
// requested size changes (SetBounds, or any move or resize reaching moveEvent or resizeEvent,
// a move requesting the size the button has), never while a window layout is being read
// (LayoutLoading) and never while painting.
//
// In a .ui layout every property is written with stdset="0", in this form:
//   AllowAllUp, Down, FaceShaded, ... (Boolean)   <bool>true</bool>
//   AttenControl                                   <double>1</double>
//   BevelWidth, GlyphIndex, GroupIndex, NumGlyphs  <number>2</number>
//   BevelInner, BevelOuter                         <enum>hbLowered</enum>
//   BorderStyle                                    <enum>bsSingle</enum>
//   BorderColor, FaceColor (TColor)                <number> holding the signed 32-bit value,
//                                                  so a system colour reads e.g. -16777208
//   Caption                                        <string>K</string>
//   Font                                           four pseudo-properties FontName <string>,
//                                                  FontHeight <number> (negative: character
//                                                  height in pixels), FontStyle <number> (the
//                                                  TFontStyle bits), FontColor <number> (TColor)
//   GlyphValid                                     <bool>
//   ImageOut, ImageIn, ImageMask, ImageGlyph       <string notr="true"> with a complete BMP file
//                                                  in base64
// The events are not stored with the button; the window connects its handlers in code.
//
// The owner whose buttons form groups is the top-level window the button is in at the time
// of the walk (window()); its buttons are taken in the order of findChildren. A button
// without a parent is the only member of its groups.
class THemisphereButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool AllowAllUp READ AllowAllUp WRITE SetAllowAllUp)
    Q_PROPERTY(double AttenControl READ AttenControl WRITE SetAttenControl)
    Q_PROPERTY(Hemibtn::THemisphereBevel BevelInner READ BevelInner WRITE SetBevelInner)
    Q_PROPERTY(Hemibtn::THemisphereBevel BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(Hemibtn::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    // USER: the one text a user reads, so a layout keeps it translatable.
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption USER true)
    Q_PROPERTY(bool Down READ Down WRITE SetDown)
    Q_PROPERTY(uint FaceColor READ FaceColor WRITE SetFaceColor)
    Q_PROPERTY(bool FaceShaded READ FaceShaded WRITE SetFaceShaded)
    Q_PROPERTY(bool FaceTransparent READ FaceTransparent WRITE SetFaceTransparent)
    Q_PROPERTY(QString FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE SetFontHeight)
    Q_PROPERTY(uint FontStyle READ FontStyle WRITE SetFontStyle)
    Q_PROPERTY(uint FontColor READ FontColor WRITE SetFontColor)
    Q_PROPERTY(int GlyphIndex READ GlyphIndex WRITE SetGlyphIndex)
    Q_PROPERTY(bool GlyphShaded READ GlyphShaded WRITE SetGlyphShaded)
    Q_PROPERTY(bool GlyphMapped READ GlyphMapped WRITE SetGlyphMapped)
    Q_PROPERTY(bool GlyphTransparent READ GlyphTransparent WRITE SetGlyphTransparent)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE SetNumGlyphs)
    Q_PROPERTY(bool GlyphValid READ GlyphValid WRITE SetGlyphValid)
    Q_PROPERTY(QString ImageOut READ storedImageOut WRITE loadImageOut)
    Q_PROPERTY(QString ImageIn READ storedImageIn WRITE loadImageIn)
    Q_PROPERTY(QString ImageMask READ storedImageMask WRITE loadImageMask)
    Q_PROPERTY(QString ImageGlyph READ storedImageGlyph WRITE loadImageGlyph)

public:
    // uic writes the enumerators as THemisphereButton::hbLowered.
    static constexpr THemisphereBevel hbNone = Hemibtn::hbNone;
    static constexpr THemisphereBevel hbLowered = Hemibtn::hbLowered;
    static constexpr THemisphereBevel hbRaised = Hemibtn::hbRaised;
    static constexpr TBorderStyle bsNone = Hemibtn::bsNone;
    static constexpr TBorderStyle bsSingle = Hemibtn::bsSingle;

    explicit THemisphereButton(QWidget *parent = nullptr);
    ~THemisphereButton() override;
    Q_DISABLE_COPY_MOVE(THemisphereButton)

    bool AllowAllUp() const { return m_allowAllUp; }
    void SetAllowAllUp(bool value);
    double AttenControl() const { return m_attenControl; }
    void SetAttenControl(double value);
    THemisphereBevel BevelInner() const { return m_bevelInner; }
    void SetBevelInner(THemisphereBevel value);
    THemisphereBevel BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(THemisphereBevel value);
    int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int value);
    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor value);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle value);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);
    bool Down() const { return m_down; }
    void SetDown(bool value);
    TColor FaceColor() const { return m_faceColor; }
    void SetFaceColor(TColor value);
    bool FaceShaded() const { return m_faceShaded; }
    void SetFaceShaded(bool value);
    bool FaceTransparent() const { return m_faceTransparent; }
    void SetFaceTransparent(bool value);
    // The button's own font: changing it in place renders nothing; SetFont renders always.
    TFont &Font() { return m_font; }
    const TFont &Font() const { return m_font; }
    void SetFont(const TFont &font);
    // The button's own strip: loading pixels into it in place renders nothing.
    TBitmap &Glyph() { return m_glyph; }
    const TBitmap &Glyph() const { return m_glyph; }
    // Copies the pixels of bitmap, or marks the glyph invalid when bitmap is null.
    void SetGlyph(TBitmap *bitmap);
    int GlyphIndex() const { return m_glyphIndex; }
    void SetGlyphIndex(int value);
    bool GlyphShaded() const { return m_glyphShaded; }
    void SetGlyphShaded(bool value);
    bool GlyphMapped() const { return m_glyphMapped; }
    void SetGlyphMapped(bool value);
    bool GlyphTransparent() const { return m_glyphTransparent; }
    void SetGlyphTransparent(bool value);
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int value);
    int NumGlyphs() const { return m_numGlyphs; }
    void SetNumGlyphs(int value);

    // The font's attributes one by one, as a layout stores them; each write is a Font write.
    QString FontName() const { return m_font.Name(); }
    void SetFontName(const QString &name);
    int FontHeight() const { return m_font.Height(); }
    void SetFontHeight(int height);
    TFontStyles FontStyle() const { return m_font.Style(); }
    void SetFontStyle(TFontStyles style);
    TColor FontColor() const { return m_font.Color(); }
    void SetFontColor(TColor color);

    bool GlyphValid() const { return m_glyphValid; }
    void SetGlyphValid(bool value);
    const TBitmap &ImageOut() const { return m_imageOut; }
    const TBitmap &ImageIn() const { return m_imageIn; }
    const TBitmap &ImageMask() const { return m_imageMask; }

    int FaceRed() const { return m_faceRed; }
    int FaceGreen() const { return m_faceGreen; }
    int FaceBlue() const { return m_faceBlue; }
    int LastWidth() const { return m_lastWidth; }
    int LastHeight() const { return m_lastHeight; }
    bool Tracking() const { return m_tracking; }

    // Moves and resizes; renders when the requested size differs from the last one requested.
    void SetBounds(int left, int top, int width, int height);

    bool PointInFace(double x, double y) const;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void MouseMove(TShiftState shift, int x, int y);
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y);

    // Composes the current face onto screen, the canvas of the button's rectangle, through
    // the mask with six raster-operation copies; pixels outside the mask's black area are
    // read back and written unchanged.
    void PaintOn(TCanvas &screen) const;

    // The look as the renderer sees it now.
    ButtonLook Look() const;
    // Renders now (unless a layout is being read or the button is below 2 x 2).
    void BuildImages();
    // How many times the images were actually rendered; for tests.
    int RenderCount() const { return m_renderCount; }

    // The stored form of the images: a BMP file in base64. A block that is not a readable
    // BMP leaves an empty (0 x 0) image.
    QString storedImageOut() const;
    QString storedImageIn() const;
    QString storedImageMask() const;
    QString storedImageGlyph() const;
    void loadImageOut(const QString &base64);
    void loadImageIn(const QString &base64);
    void loadImageMask(const QString &base64);
    void loadImageGlyph(const QString &base64);

signals:
    void OnClick(QObject *Sender);
    void OnDblClick(QObject *Sender);
    void OnMouseDown(QObject *Sender, Hemibtn::TMouseButton Button, unsigned Shift, int X, int Y);
    void OnMouseMove(QObject *Sender, unsigned Shift, int X, int Y);
    void OnMouseUp(QObject *Sender, Hemibtn::TMouseButton Button, unsigned Shift, int X, int Y);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Compare, store, render and repaint: the write rule of the properties that shape the look.
    template <typename T> void setRendering(T &field, const T &value);
    void renderAndRepaint();
    void noteLoadingSize();
    void requestedSize(int width, int height);
    void cancelPress();
    QRect paintedRect() const;
    QList<THemisphereButton *> ownerButtons() const;
    void loadStoredImage(TBitmap &bitmap, const QString &base64);
    bool storedImagesFit() const;

    TBitmap m_imageOut;
    TBitmap m_imageIn;
    TBitmap m_imageMask;
    TBitmap m_glyph;
    TFont m_font;

    int m_faceRed = 128;
    int m_faceGreen = 128;
    int m_faceBlue = 128;
    int m_lastWidth = -1;
    int m_lastHeight = -1;
    int m_bevelWidth = 2;
    int m_groupIndex = 0;
    int m_numGlyphs = 1;
    int m_glyphIndex = 1;
    bool m_glyphValid = false;
    bool m_tracking = false;
    bool m_downAtPress = false;
    bool m_down = false;
    bool m_allowAllUp = false;
    bool m_faceShaded = true;
    bool m_glyphShaded = true;
    bool m_glyphMapped = false;
    bool m_glyphTransparent = true;
    bool m_faceTransparent = false;
    TColor m_borderColor = clGray;
    TColor m_faceColor = clGray;
    THemisphereBevel m_bevelOuter = hbLowered;
    THemisphereBevel m_bevelInner = hbNone;
    TBorderStyle m_borderStyle = bsNone;
    double m_attenControl = 1.0;
    QString m_caption;

    // The size whose resize event has been dealt with: the construction's 25 x 25, a size set
    // through SetBounds, or the stored size of a layout being read.
    QSize m_knownSize;
    QPoint m_knownPos; // likewise for the position
    bool m_inSetBounds = false;
    // Read from a window layout: its stored images are checked before it is first shown.
    bool m_fromLayout = false;
    int m_renderCount = 0;
};
