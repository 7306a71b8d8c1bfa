#pragma once

#include "toolkit/graphics/tcolor.h"

#include <QImage>
#include <QWidget>

// A colour gradient filling the whole widget, drawn beneath the window's other controls. The
// picture is worked out once into a cached image and recomputed only when the size or a setting
// changes; a paint only copies it.
//
// Style gsEllipse: concentric ellipses around the middle, the outermost through the corners;
// gdUpLeft puts StartColor in the middle and EndColor at the corners, gdDownRight the reverse.
// gsHorizontal and gsVertical: gdDownRight runs from StartColor at the left or top edge to
// EndColor at the other, gdUpLeft from the right or bottom edge. Each band of StepWidth pixels
// has one colour.
class TSRGradient : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(TGradientDirection Direction READ Direction WRITE SetDirection)
    Q_PROPERTY(uint StartColor READ StartColor WRITE SetStartColor)
    Q_PROPERTY(uint EndColor READ EndColor WRITE SetEndColor)
    Q_PROPERTY(int StepWidth READ StepWidth WRITE SetStepWidth)
    Q_PROPERTY(TGradientStyle Style READ Style WRITE SetStyle)

public:
    enum TGradientDirection
    {
        gdDownRight,
        gdUpLeft
    };
    Q_ENUM(TGradientDirection)
    enum TGradientStyle
    {
        gsHorizontal,
        gsVertical,
        gsEllipse
    };
    Q_ENUM(TGradientStyle)

    explicit TSRGradient(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(TSRGradient)

    TGradientDirection Direction() const { return m_direction; }
    void SetDirection(TGradientDirection direction);
    TColor StartColor() const { return m_startColor; }
    void SetStartColor(TColor color);
    TColor EndColor() const { return m_endColor; }
    void SetEndColor(TColor color);
    int StepWidth() const { return m_stepWidth; }
    // Below 1 is dropped.
    void SetStepWidth(int width);
    TGradientStyle Style() const { return m_style; }
    void SetStyle(TGradientStyle style);

    // The picture at the current size and settings (worked out now if the cache is stale).
    const QImage &picture();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    template <typename T> void setSetting(T &field, T value);
    void render();

    QImage m_picture;
    bool m_stale = true;
    TGradientDirection m_direction = gdDownRight;
    TGradientStyle m_style = gsHorizontal;
    TColor m_startColor = clNavy;
    TColor m_endColor = clBlack;
    int m_stepWidth = 1;
};
