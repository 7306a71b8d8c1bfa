#include "app/coarse_pointer.h"

#include <emscripten.h>

// The page's media query, as its style sheet would ask it.
EM_JS(int, pageHasCoarsePointer, (),
      { return self.matchMedia && self.matchMedia("(pointer: coarse)").matches ? 1 : 0; });

bool primaryPointerIsCoarse()
{
    return pageHasCoarsePointer() != 0;
}
