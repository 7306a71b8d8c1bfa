/*
 * Resizes every label at any depth below root once, so later text changes need another call.
 */
#include "info_windows/auto_size_labels.h"

#include <QLabel>

void autoSizeLabels(QWidget *root)
{
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->wordWrap())
            label->resize(label->width(), label->heightForWidth(label->width()));
        else
            label->adjustSize();
    }
}
