#pragma once

#include "toolkit/graphics/tbitmap.h"

#include <QWidget>

class TCanvas;

// A paint surface with a retained canvas: code draws into Canvas() at any time and calls
// Invalidate() to show it. Like the platform's paint box it has no background of its own: where
// nothing was drawn since the last clearing, what lies beneath it shows (the window, a bevel's
// edge). A real repaint of the widget (expose) first clears the canvas, then raises paint(),
// nested, so the handler can draw afresh, and then shows the canvas.
class TPaintBox : public QWidget
{
    Q_OBJECT

public:
    explicit TPaintBox(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(TPaintBox)

    TCanvas &Canvas();
    const TBitmap &bitmap();
    // Clears the whole canvas: what lies beneath shows through it again. Its pixels read as the
    // window's background colour.
    void ClearToBackground();
    // Shows the canvas as it now stands without raising paint(); does nothing while painting.
    void Invalidate();
    bool painting() const { return m_painting; }

    // A canvas of a fixed size whatever the widget's, shown with each of its pixels as
    // devicePixels device pixels (a smaller or larger picture on whole device pixels); 0 fits the
    // picture into the widget, smoothed. An empty size makes the canvas follow the widget again.
    void SetCanvasSize(QSize size, int devicePixels);

signals:
    void paint();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fitCanvas();

    TBitmap m_bitmap;
    QSize m_canvasSize;
    int m_devicePixels = 1;
    bool m_painting = false;
    bool m_showOnly = false;
};
