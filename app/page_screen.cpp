/*
 * Fixed answers for a desktop: window pixels equal CSS pixels, and no edge is covered.
 */
#include "app/page_screen.h"

bool screenIsAPage()
{
    return false;
}

double cssPixelsPerWindowPixel()
{
    return 1;
}

QMarginsF pageSafeArea()
{
    return {};
}
