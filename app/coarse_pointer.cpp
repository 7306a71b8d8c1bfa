/*
 * Answers that the primary pointer is no finger, so an unasked form depends on the screen's size.
 */
#include "app/coarse_pointer.h"

bool primaryPointerIsCoarse()
{
    return false;
}
