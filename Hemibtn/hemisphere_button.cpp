#include "Hemibtn/hemisphere_button.h"

#include "toolkit/forms/layout_loading.h"
#include "toolkit/graphics/tcanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

bool toMouseButton(Qt::MouseButton qtButton, TMouseButton &button)
{
    switch (qtButton) {
    case Qt::LeftButton:
        button = Hemibtn::mbLeft;
        return true;
    case Qt::RightButton:
        button = Hemibtn::mbRight;
        return true;
    case Qt::MiddleButton:
        button = Hemibtn::mbMiddle;
        return true;
    default:
        return false;
    }
}

TShiftState shiftStateOf(const QMouseEvent *event)
{
    TShiftState shift = 0;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::ShiftModifier)
        shift |= Hemibtn::ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= Hemibtn::ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= Hemibtn::ssCtrl;
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton)
        shift |= Hemibtn::ssLeft;
    if (buttons & Qt::RightButton)
        shift |= Hemibtn::ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= Hemibtn::ssMiddle;
    return shift;
}

QPoint pixelOf(const QMouseEvent *event)
{
    const QPointF p = event->position();
    return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
}

QString storedImage(const TBitmap &bitmap)
{
    return QString::fromLatin1(bitmap.SaveToStream().toBase64());
}

} // namespace

THemisphereButton::THemisphereButton(QWidget *parent) : QWidget(parent)
{
    // Only the mask's black area is drawn; the parent shows through everywhere else.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
    setMouseTracking(true);
    // The base control's own sizing: no rendering, LastWidth and LastHeight stay -1.
    resize(25, 25);
    m_knownSize = size();
    m_knownPos = pos();
}

THemisphereButton::~THemisphereButton() = default;

template <typename T> void THemisphereButton::setRendering(T &field, const T &value)
{
    noteLoadingSize();
    if (value == field)
        return;
    field = value;
    renderAndRepaint();
}

void THemisphereButton::renderAndRepaint()
{
    BuildImages();
    update();
}

void THemisphereButton::noteLoadingSize()
{
    // uic sets the geometry before any property, through the non-virtual setGeometry; the
    // resize event of the hidden widget only arrives once it is shown. Taking the size here
    // makes that late event a no-op, as the stored images already fit it.
    if (!LayoutLoading::active())
        return;
    m_fromLayout = true;
    m_lastWidth = width();
    m_lastHeight = height();
    m_knownSize = size();
    m_knownPos = pos();
}

ButtonLook THemisphereButton::Look() const
{
    ButtonLook look;
    FaceShading &face = look.face;
    face.width = width();
    face.height = height();
    face.bevelWidth = m_bevelWidth;
    face.faceRed = m_faceRed;
    face.faceGreen = m_faceGreen;
    face.faceBlue = m_faceBlue;
    face.faceShaded = m_faceShaded;
    face.faceTransparent = m_faceTransparent;
    face.attenControl = m_attenControl;
    face.glyph = m_glyphValid ? &m_glyph : nullptr;
    face.numGlyphs = m_numGlyphs;
    face.glyphIndex = m_glyphIndex;
    face.glyphShaded = m_glyphShaded;
    face.glyphMapped = m_glyphMapped;
    face.glyphTransparent = m_glyphTransparent;
    look.bevelOuter = m_bevelOuter;
    look.bevelInner = m_bevelInner;
    look.borderStyle = m_borderStyle;
    look.borderColor = m_borderColor;
    look.caption = m_caption;
    look.font = m_font;
    return look;
}

void THemisphereButton::BuildImages()
{
    if (LayoutLoading::active() || width() < 2 || height() < 2)
        return;
    ::BuildImages(Look(), m_imageOut, m_imageIn, m_imageMask);
    ++m_renderCount;
}

void THemisphereButton::SetAllowAllUp(bool value)
{
    noteLoadingSize();
    if (value == m_allowAllUp)
        return;
    if (LayoutLoading::active() || m_groupIndex == 0) {
        m_allowAllUp = value;
        return;
    }
    // Set directly on every member, this button included: no write operation of the others.
    for (THemisphereButton *button : ownerButtons()) {
        if (button->m_groupIndex == m_groupIndex)
            button->m_allowAllUp = value;
    }
}

void THemisphereButton::SetAttenControl(double value)
{
    setRendering(m_attenControl, value);
}

void THemisphereButton::SetBevelInner(THemisphereBevel value)
{
    if (value > Hemibtn::hbRaised) {
        noteLoadingSize();
        return;
    }
    setRendering(m_bevelInner, value);
}

void THemisphereButton::SetBevelOuter(THemisphereBevel value)
{
    if (value > Hemibtn::hbRaised) {
        noteLoadingSize();
        return;
    }
    setRendering(m_bevelOuter, value);
}

void THemisphereButton::SetBorderColor(TColor value)
{
    setRendering(m_borderColor, value);
}

void THemisphereButton::SetBorderStyle(TBorderStyle value)
{
    if (value > Hemibtn::bsSingle) {
        noteLoadingSize();
        return;
    }
    setRendering(m_borderStyle, value);
}

void THemisphereButton::SetCaption(const QString &value)
{
    setRendering(m_caption, value);
}

void THemisphereButton::SetFaceShaded(bool value)
{
    setRendering(m_faceShaded, value);
}

void THemisphereButton::SetFaceTransparent(bool value)
{
    setRendering(m_faceTransparent, value);
}

void THemisphereButton::SetGlyphShaded(bool value)
{
    setRendering(m_glyphShaded, value);
}

void THemisphereButton::SetGlyphMapped(bool value)
{
    setRendering(m_glyphMapped, value);
}

void THemisphereButton::SetGlyphTransparent(bool value)
{
    setRendering(m_glyphTransparent, value);
}

void THemisphereButton::SetNumGlyphs(int value)
{
    setRendering(m_numGlyphs, value);
}

void THemisphereButton::SetBevelWidth(int value)
{
    noteLoadingSize();
    if (value == m_bevelWidth || value < 1)
        return;
    m_bevelWidth = value;
    renderAndRepaint();
}

void THemisphereButton::SetDown(bool value)
{
    noteLoadingSize();
    if (value == m_down)
        return;
    m_down = value;
    // Paints at once, so the face follows the mouse; a button that is not on screen (no
    // window, hidden) just keeps the value.
    if (!LayoutLoading::active() && isVisible())
        repaint();
}

void THemisphereButton::SetFaceColor(TColor value)
{
    noteLoadingSize();
    if (value == m_faceColor)
        return;
    m_faceColor = value;
    // A system colour is not resolved: its three low bytes are the face colour.
    m_faceRed = GetRValue(value);
    m_faceGreen = GetGValue(value);
    m_faceBlue = GetBValue(value);
    renderAndRepaint();
}

void THemisphereButton::SetFont(const TFont &font)
{
    noteLoadingSize();
    m_font.Assign(font);
    renderAndRepaint();
}

void THemisphereButton::SetFontName(const QString &name)
{
    TFont font = m_font;
    font.SetName(name);
    SetFont(font);
}

void THemisphereButton::SetFontHeight(int height)
{
    TFont font = m_font;
    font.SetHeight(height);
    SetFont(font);
}

void THemisphereButton::SetFontStyle(TFontStyles style)
{
    TFont font = m_font;
    font.SetStyle(style);
    SetFont(font);
}

void THemisphereButton::SetFontColor(TColor color)
{
    TFont font = m_font;
    font.SetColor(color);
    SetFont(font);
}

void THemisphereButton::SetGlyph(TBitmap *bitmap)
{
    noteLoadingSize();
    if (bitmap == &m_glyph)
        return;
    if (!bitmap) {
        m_glyphValid = false;
    } else {
        m_glyphValid = true;
        const int w = bitmap->Width();
        const int h = bitmap->Height();
        m_glyph.SetSize(w, h);
        TCanvas &canvas = m_glyph.Canvas();
        canvas.CopyMode = SRCCOPY;
        canvas.CopyRect(QRect(0, 0, w, h), bitmap->Canvas(), QRect(0, 0, w, h));
        m_numGlyphs = h > 0 && w % h == 0 ? w / h : 1;
        m_glyphIndex = 1;
    }
    renderAndRepaint();
}

void THemisphereButton::SetGlyphIndex(int value)
{
    noteLoadingSize();
    if (value == m_glyphIndex || value < 1)
        return;
    if (!LayoutLoading::active() && value > m_numGlyphs)
        return;
    m_glyphIndex = value;
    renderAndRepaint();
}

void THemisphereButton::SetGroupIndex(int value)
{
    noteLoadingSize();
    m_groupIndex = value;
}

void THemisphereButton::SetGlyphValid(bool value)
{
    noteLoadingSize();
    m_glyphValid = value;
}

void THemisphereButton::loadStoredImage(TBitmap &bitmap, const QString &base64)
{
    noteLoadingSize();
    const auto decoded =
        QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    bool loaded = false;
    if (decoded && !decoded.decoded.isEmpty()) {
        try {
            bitmap.LoadFromStream(decoded.decoded);
            loaded = true;
        } catch (const std::exception &) {
            // A damaged block must not keep the window from opening: the image stays empty.
        }
    }
    if (!loaded)
        bitmap.SetSize(0, 0);
    if (!LayoutLoading::active())
        update();
}

QString THemisphereButton::storedImageOut() const
{
    return storedImage(m_imageOut);
}

QString THemisphereButton::storedImageIn() const
{
    return storedImage(m_imageIn);
}

QString THemisphereButton::storedImageMask() const
{
    return storedImage(m_imageMask);
}

QString THemisphereButton::storedImageGlyph() const
{
    return storedImage(m_glyph);
}

void THemisphereButton::loadImageOut(const QString &base64)
{
    loadStoredImage(m_imageOut, base64);
}

void THemisphereButton::loadImageIn(const QString &base64)
{
    loadStoredImage(m_imageIn, base64);
}

void THemisphereButton::loadImageMask(const QString &base64)
{
    loadStoredImage(m_imageMask, base64);
}

void THemisphereButton::loadImageGlyph(const QString &base64)
{
    loadStoredImage(m_glyph, base64);
}

void THemisphereButton::SetBounds(int left, int top, int width, int height)
{
    {
        const QScopedValueRollback guard(m_inSetBounds, true);
        setGeometry(left, top, width, height);
    }
    m_knownSize = size();
    m_knownPos = pos();
    requestedSize(width, height);
}

void THemisphereButton::requestedSize(int width, int height)
{
    if (width == m_lastWidth && height == m_lastHeight)
        return;
    if (!LayoutLoading::active())
        renderAndRepaint();
    m_lastWidth = width;
    m_lastHeight = height;
}

void THemisphereButton::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (m_inSetBounds || event->pos() == m_knownPos)
        return;
    m_knownPos = event->pos();
    // A move keeps the size: it renders only a button whose size was never requested.
    requestedSize(width(), height());
}

void THemisphereButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_inSetBounds || event->size() == m_knownSize)
        return;
    m_knownSize = event->size();
    requestedSize(event->size().width(), event->size().height());
}

QList<THemisphereButton *> THemisphereButton::ownerButtons() const
{
    QWidget *owner = window();
    QList<THemisphereButton *> buttons = owner->findChildren<THemisphereButton *>();
    if (auto *self = qobject_cast<THemisphereButton *>(owner))
        buttons.prepend(self);
    return buttons;
}

bool THemisphereButton::PointInFace(double x, double y) const
{
    const double cx = width() / 2.0;
    const double cy = height() / 2.0;
    const double b = double(BevelCountOf(m_bevelOuter, m_bevelInner)) * m_bevelWidth;
    const double ax = cx - b;
    const double ay = cy - b;
    // A face without extent in a direction (or a negative one) holds no point.
    if (ax <= 0 || ay <= 0)
        return false;
    const double dx = (x - cx) / ax;
    const double dy = (y - cy) / ay;
    return dx * dx + dy * dy <= 1;
}

void THemisphereButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (!isEnabled() || !PointInFace(x, y))
        return;
    const QPointer<THemisphereButton> alive(this);
    emit OnMouseDown(this, button, shift, x, y);
    if (!alive || button != Hemibtn::mbLeft)
        return;
    m_tracking = true;
    m_downAtPress = m_down;
    SetDown(true);
    if (shift & Hemibtn::ssDouble)
        emit OnDblClick(this);
}

void THemisphereButton::MouseMove(TShiftState shift, int x, int y)
{
    if (m_tracking && !m_downAtPress)
        SetDown(PointInFace(x, y));
    emit OnMouseMove(this, shift, x, y);
}

void THemisphereButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    const QPointer<THemisphereButton> alive(this);
    if (m_tracking) {
        m_tracking = false;
        if (PointInFace(x, y)) {
            emit OnClick(this);
            // The click handler may have closed the window and destroyed the button.
            if (!alive)
                return;
            if (m_groupIndex == 0) {
                SetDown(false);
            } else if (m_allowAllUp || !m_downAtPress) {
                for (THemisphereButton *other : ownerButtons()) {
                    if (other != this && other->m_groupIndex == m_groupIndex)
                        other->SetDown(false);
                }
                SetDown(!m_downAtPress);
            }
        }
    }
    emit OnMouseUp(this, button, shift, x, y);
}

void THemisphereButton::cancelPress()
{
    // The release will never arrive (the window lost the mouse): end the press as if it had
    // been released off the face, and show the state from before it.
    if (!m_tracking)
        return;
    m_tracking = false;
    SetDown(m_downAtPress);
}

void THemisphereButton::PaintOn(TCanvas &screen) const
{
    if (LayoutLoading::active())
        return;
    const QRect r = paintedRect();
    if (r.isEmpty())
        return;
    const int w = r.width();
    const int h = r.height();
    const TBitmap &mask = m_imageMask;
    const TBitmap &face = m_down ? m_imageIn : m_imageOut;

    TBitmap b(w, h);
    b.Canvas().CopyMode = SRCCOPY;
    b.Canvas().CopyRect(r, screen, r);
    b.Canvas().CopyMode = SRCAND;
    b.Canvas().CopyRect(r, mask.Canvas(), r);
    TBitmap c(w, h);
    c.Canvas().CopyMode = SRCCOPY;
    c.Canvas().CopyRect(r, mask.Canvas(), r);
    c.Canvas().CopyMode = SRCERASE;
    c.Canvas().CopyRect(r, face.Canvas(), r);
    b.Canvas().CopyMode = SRCPAINT;
    b.Canvas().CopyRect(r, c.Canvas(), r);
    screen.CopyMode = SRCCOPY;
    screen.CopyRect(r, b.Canvas(), r);
}

QRect THemisphereButton::paintedRect() const
{
    // The images of one rendering share one size. Stored images read from a layout need not:
    // one may be damaged and empty. Where the face has no pixels the mask alone would paint
    // its white over the background, so only the part that both images cover is painted.
    const TBitmap &face = m_down ? m_imageIn : m_imageOut;
    return QRect(0, 0, std::min(m_imageMask.Width(), face.Width()),
                 std::min(m_imageMask.Height(), face.Height()));
}

void THemisphereButton::paintEvent(QPaintEvent *)
{
    if (LayoutLoading::active())
        return;
    const QRect r = paintedRect();
    if (r.isEmpty())
        return;
    // The same composition as PaintOn, done by the painter's raster operations on what the
    // parent has just drawn beneath: background AND mask, then OR (face AND NOT mask).
    const QImage &wholeMask = m_imageMask.image();
    const QImage mask = r.size() == wholeMask.size() ? wholeMask : wholeMask.copy(r);
    QImage faceOutsideMask = mask.copy();
    {
        QPainter erase(&faceOutsideMask);
        erase.setCompositionMode(QPainter::RasterOp_SourceAndNotDestination);
        erase.drawImage(0, 0, (m_down ? m_imageIn : m_imageOut).image());
    }
    QPainter painter(this);
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(0, 0, mask);
    painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    painter.drawImage(0, 0, faceOutsideMask);
}

bool THemisphereButton::event(QEvent *event)
{
    // The base widget drops every mouse event of a disabled widget; the button still reports
    // moves, as a disabled button only ignores presses.
    if (event->type() == QEvent::MouseMove && !isEnabled()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint p = pixelOf(mouse);
        MouseMove(shiftStateOf(mouse), p.x(), p.y());
        return true;
    }
    // Another window took the mouse: the release of a press will not come here.
    if (event->type() == QEvent::WindowDeactivate)
        cancelPress();
    return QWidget::event(event);
}

bool THemisphereButton::storedImagesFit() const
{
    for (const TBitmap *image : {&m_imageOut, &m_imageIn, &m_imageMask}) {
        if (image->Width() != width() || image->Height() != height())
            return false;
    }
    return true;
}

// A stored image that was missing or could not be read (an edited layout) would leave the
// button without a face: render it afresh from its properties instead, once, before it shows.
void THemisphereButton::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_fromLayout && !LayoutLoading::active()) {
        m_fromLayout = false;
        if (!storedImagesFit())
            BuildImages();
    }
}

void THemisphereButton::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    cancelPress();
}

void THemisphereButton::mousePressEvent(QMouseEvent *event)
{
    TMouseButton button = Hemibtn::mbLeft;
    if (!toMouseButton(event->button(), button))
        return QWidget::mousePressEvent(event);
    const QPoint p = pixelOf(event);
    MouseDown(button, shiftStateOf(event), p.x(), p.y());
}

void THemisphereButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt reports a double click as press, release, double click, release: the double click
    // is the second press.
    TMouseButton button = Hemibtn::mbLeft;
    if (!toMouseButton(event->button(), button))
        return QWidget::mouseDoubleClickEvent(event);
    const QPoint p = pixelOf(event);
    MouseDown(button, shiftStateOf(event) | Hemibtn::ssDouble, p.x(), p.y());
}

void THemisphereButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = pixelOf(event);
    MouseMove(shiftStateOf(event), p.x(), p.y());
}

void THemisphereButton::mouseReleaseEvent(QMouseEvent *event)
{
    TMouseButton button = Hemibtn::mbLeft;
    if (!toMouseButton(event->button(), button))
        return QWidget::mouseReleaseEvent(event);
    const QPoint p = pixelOf(event);
    MouseUp(button, shiftStateOf(event), p.x(), p.y());
}
