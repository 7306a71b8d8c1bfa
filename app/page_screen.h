#pragma once

// Whether the screen is a browser's page: a page is resized often (a browser window made smaller
// and larger again, a tablet turned), and a window on it is centred again each time, as it was at
// the start. On a desktop the window stays where the window manager or its user put it.
bool screenIsAPage();
