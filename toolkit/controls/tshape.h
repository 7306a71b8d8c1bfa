#pragma once

#include <QColor>
#include <QWidget>

// A rectangle drawn with a one-pixel pen around a solid fill, by the canvas rules: the pen takes
// the outermost row and column on every side, so a shape one pixel high is a line in the pen's
// colour (the formula window's fraction bars and minus sign).
class TShape : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor PenColor READ PenColor WRITE SetPenColor)
    Q_PROPERTY(QColor BrushColor READ BrushColor WRITE SetBrushColor)

public:
    explicit TShape(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(TShape)

    QColor PenColor() const { return m_pen; }
    void SetPenColor(const QColor &color);
    QColor BrushColor() const { return m_brush; }
    void SetBrushColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_pen = Qt::black;
    QColor m_brush = Qt::white;
};
