/*
 * Counts living LayoutLoading objects, so nested loads stay active until the last ends.
 */
#include "toolkit/forms/layout_loading.h"

namespace {
int loadingDepth = 0;
} // namespace

LayoutLoading::LayoutLoading()
{
    ++loadingDepth;
}

LayoutLoading::~LayoutLoading()
{
    --loadingDepth;
}

bool LayoutLoading::active()
{
    return loadingDepth > 0;
}
