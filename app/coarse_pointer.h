#pragma once

// Whether the primary pointer is a finger rather than a mouse: the browser's CSS
// "pointer: coarse" (phones, tablets). The desktop programs choose by the screen's size alone.
bool primaryPointerIsCoarse();
