#pragma once

#include <QWidget>

// An etched line or box in the 3D colours of the widget's palette: a shadow line with a
// highlight line one pixel below or beside it. Draws nothing else, so what lies beneath shows.
class TBevel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(TBevelShape Shape READ Shape WRITE SetShape)

public:
    enum TBevelShape
    {
        bsBox,
        bsTopLine,
        bsBottomLine
    };
    Q_ENUM(TBevelShape)

    explicit TBevel(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(TBevel)

    TBevelShape Shape() const { return m_shape; }
    void SetShape(TBevelShape shape);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TBevelShape m_shape = bsBox;
};
