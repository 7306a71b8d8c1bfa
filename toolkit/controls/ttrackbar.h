#pragma once

#include <QSlider>

// A slider whose changed() is raised only for the user's changes (mouse, keys, wheel, the
// repeat of a held click); setting the position by program raises nothing.
class TTrackBar : public QSlider
{
    Q_OBJECT
    Q_PROPERTY(int Position READ Position WRITE SetPosition)

public:
    explicit TTrackBar(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(TTrackBar)

    int Position() const { return value(); }
    void SetPosition(int position) { setValue(position); }

signals:
    void changed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    template <typename Handler> void byUser(Handler &&handler);
    void stopWhenReleased();

    int m_userDepth = 0;
};
