#include "toolkit/forms/auto_size.h"

#include <QLabel>
#include <QStyle>
#include <QTextDocument>

namespace {

// A label whose size is just its text's box: plain text in one run of lines, nothing around it.
// (QLabel gives an empty one a width of its own.)
bool isBareText(const QLabel *label)
{
    if (label->text().isEmpty())
        return false;
    const bool plain = label->textFormat() == Qt::PlainText ||
                       (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
    return plain && label->pixmap().isNull() && label->frameWidth() == 0 && label->margin() == 0 &&
           label->indent() <= 0 && !label->buddy() && label->minimumSize().isNull() &&
           label->contentsMargins().isNull();
}

} // namespace

void autoSize(QLabel *label)
{
    if (label->wordWrap()) {
        label->resize(label->width(), label->heightForWidth(label->width()));
        return;
    }
    label->ensurePolished();
    if (!isBareText(label)) {
        label->adjustSize();
        return;
    }
    // The box QLabel's size hint gives such a label, measured once where the hint measures the
    // text three times. Centring is left out of the measure as QLabel does, for its halves
    // would round.
    const int flags = QStyle::visualAlignment(label->layoutDirection(), label->alignment()) &
                      ~(Qt::AlignVCenter | Qt::AlignHCenter);
    label->resize(label->fontMetrics().boundingRect(0, 0, 2000, 2000, flags, label->text()).size());
}

void autoSizeLabels(QWidget *root)
{
    for (QLabel *label : root->findChildren<QLabel *>())
        autoSize(label);
}
