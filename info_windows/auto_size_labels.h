#pragma once

class QWidget;

// Labels size themselves to their text: one that wraps its words keeps the width the layout
// gives it and takes the height of its lines; any other grows to the right from its left edge.
void autoSizeLabels(QWidget *root);
