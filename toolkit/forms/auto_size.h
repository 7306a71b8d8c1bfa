#pragma once

class QLabel;
class QWidget;

// Sizes a label to its text, as an auto-sized label of the classic toolkit: one that wraps its
// words keeps its width and takes the height of its lines; any other grows to the right and
// down from its top left corner.
void autoSize(QLabel *label);

// autoSize for every label under root.
void autoSizeLabels(QWidget *root);
