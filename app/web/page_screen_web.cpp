#include "app/page_screen.h"

#include <emscripten.h>

namespace {

// The browser's own ratio of device pixels to CSS pixels, which the page's media queries still
// see where the page tells Qt the whole one in its place: the largest "min-resolution" that
// holds, to a thousandth.
EM_JS(double, pageDeviceRatio, (), {
    function holds(dppx)
    {
        return self.matchMedia('(min-resolution: ' + dppx + 'dppx)').matches;
    }
    if (!self.matchMedia || !holds(0.25))
        return self.devicePixelRatio || 1;
    let low = 0.25;
    let high = 32;
    for (let i = 0; i < 40 && high - low > 1e-5; ++i) {
        const middle = (low + high) / 2;
        if (holds(middle))
            low = middle;
        else
            high = middle;
    }
    return Math.round(low * 1000) / 1000;
});

// The ratio Qt was told: the page's whole one.
EM_JS(double, qtDeviceRatio, (), { return self.devicePixelRatio || 1; });

// The page's safe area, read through an element of its own whose padding is that area.
EM_JS(double, pageSafeInset, (int side), {
    let probe = document.getElementById('safe-area');
    if (!probe) {
        probe = document.createElement('div');
        probe.id = 'safe-area';
        probe.setAttribute('aria-hidden', 'true');
        document.body.appendChild(probe);
    }
    const style = getComputedStyle(probe);
    const value =
        [ style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft ][side];
    return parseFloat(value) || 0;
});

} // namespace

bool screenIsAPage()
{
    return true;
}

double cssPixelsPerWindowPixel()
{
    const double device = pageDeviceRatio();
    return device > 0 ? qtDeviceRatio() / device : 1;
}

QMarginsF pageSafeArea()
{
    return {pageSafeInset(3), pageSafeInset(0), pageSafeInset(1), pageSafeInset(2)};
}
