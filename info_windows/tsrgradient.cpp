#include "info_windows/tsrgradient.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

TSRGradient::TSRGradient(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

template <typename T> void TSRGradient::setSetting(T &field, T value)
{
    if (field == value)
        return;
    field = value;
    m_stale = true;
    update();
}

void TSRGradient::SetDirection(TGradientDirection direction)
{
    setSetting(m_direction, direction);
}

void TSRGradient::SetStartColor(TColor color)
{
    setSetting(m_startColor, color);
}

void TSRGradient::SetEndColor(TColor color)
{
    setSetting(m_endColor, color);
}

void TSRGradient::SetStepWidth(int width)
{
    if (width >= 1)
        setSetting(m_stepWidth, width);
}

void TSRGradient::SetStyle(TGradientStyle style)
{
    setSetting(m_style, style);
}

const QImage &TSRGradient::picture()
{
    if (m_stale || m_picture.size() != size())
        render();
    return m_picture;
}

void TSRGradient::paintEvent(QPaintEvent *event)
{
    const QImage &image = picture();
    QPainter painter(this);
    painter.drawImage(event->rect(), image, event->rect());
}

void TSRGradient::render()
{
    m_stale = false;
    const int w = width();
    const int h = height();
    m_picture = QImage(qMax(1, w), qMax(1, h), QImage::Format_RGB32);
    if (w <= 0 || h <= 0)
        return;

    // Distance from the start of the gradient, in pixels along its longest run, for every pixel.
    const auto distance = [&](int x, int y) -> double {
        switch (m_style) {
        case gsHorizontal:
            return x;
        case gsVertical:
            return y;
        case gsEllipse:
            break;
        }
        // The outermost ellipse passes through the corners: radii of sqrt(2) half-sides.
        const double rx = w / std::sqrt(2.0);
        const double ry = h / std::sqrt(2.0);
        const double dx = (x + 0.5 - w / 2.0) / rx;
        const double dy = (y + 0.5 - h / 2.0) / ry;
        return std::sqrt(dx * dx + dy * dy) * std::max(rx, ry);
    };
    double length = 0;
    switch (m_style) {
    case gsHorizontal:
        length = w;
        break;
    case gsVertical:
        length = h;
        break;
    case gsEllipse:
        length = std::max(w, h) / std::sqrt(2.0);
        break;
    }

    // One colour per band, looked up by band number; the last band reaches the far colour.
    const int bands = std::max(1, int(std::ceil(length / m_stepWidth)));
    const bool startAtOrigin = (m_style == gsEllipse) == (m_direction == gdUpLeft);
    const TColor from = ColorToRGB(startAtOrigin ? m_startColor : m_endColor);
    const TColor to = ColorToRGB(startAtOrigin ? m_endColor : m_startColor);
    std::vector<QRgb> colours(std::size_t(bands) + 1);
    for (int band = 0; band <= bands; ++band) {
        const double t = bands > 1 ? double(std::min(band, bands - 1)) / (bands - 1) : 0.0;
        const auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
        colours[std::size_t(band)] =
            qRgb(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
                 mix(GetBValue(from), GetBValue(to)));
    }
    const auto colourAt = [&](int x, int y) {
        return colours[std::size_t(std::min(bands, int(distance(x, y) / m_stepWidth)))];
    };
    if (m_style != gsEllipse) {
        for (int y = 0; y < h; ++y) {
            auto *line = reinterpret_cast<QRgb *>(m_picture.scanLine(y));
            for (int x = 0; x < w; ++x)
                line[x] = colourAt(x, y);
        }
        return;
    }
    // The ellipse is the same in all four quarters (mirrored offsets from the middle are exact
    // negations): each pixel of the upper left quarter, middle row and column included, sets
    // its mirror images too.
    for (int y = 0; y < (h + 1) / 2; ++y) {
        auto *top = reinterpret_cast<QRgb *>(m_picture.scanLine(y));
        auto *bottom = reinterpret_cast<QRgb *>(m_picture.scanLine(h - 1 - y));
        for (int x = 0; x < (w + 1) / 2; ++x) {
            const QRgb colour = colourAt(x, y);
            top[x] = top[w - 1 - x] = bottom[x] = bottom[w - 1 - x] = colour;
        }
    }
}
