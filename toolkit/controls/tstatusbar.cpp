#include "toolkit/controls/tstatusbar.h"

#include <QLabel>
#include <QResizeEvent>

TStatusBar::TStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
}

QList<int> TStatusBar::PanelWidths() const
{
    // These are the widths as requested; the last panel's width on screen can differ.
    return m_widths;
}

void TStatusBar::SetPanelWidths(const QList<int> &widths)
{
    while (m_panels.size() > widths.size())
        delete m_panels.takeLast();
    while (m_panels.size() < widths.size()) {
        auto *label = new QLabel(this);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setTextFormat(Qt::PlainText);
        // The text's top two pixels below the panel's, as the platform centres it, in whole
        // pixels: centring it in the label itself lands on half pixels on a 2x screen.
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setContentsMargins(0, 1, 0, 0);
        // Placed by hand, not through QStatusBar's own layout, whose margins and spacing are
        // not the platform's.
        label->show();
        label->setWordWrap(m_stacked);
        m_panels.append(label);
    }
    m_widths = widths;
    placePanels();
}

void TStatusBar::resizeEvent(QResizeEvent *event)
{
    QStatusBar::resizeEvent(event);
    placePanels();
}

void TStatusBar::SetStacked(bool stacked)
{
    m_stacked = stacked;
    for (QLabel *label : m_panels)
        label->setWordWrap(stacked);
    placePanels();
}

void TStatusBar::placePanels()
{
    constexpr int top = 2;
    constexpr int gap = 2;
    if (m_stacked) {
        int y = top;
        for (QLabel *label : m_panels) {
            // An empty panel keeps one line, so that the bar does not jump when a hint arrives.
            const int lineHeight = label->fontMetrics().height() + 4;
            const int height = qMax(lineHeight, label->heightForWidth(width()));
            label->setGeometry(0, y, width(), height);
            y += height + gap;
        }
        if (minimumHeight() != y)
            setMinimumHeight(y);
        return;
    }
    int left = 0;
    for (qsizetype i = 0; i < m_panels.size(); ++i) {
        const bool last = i + 1 == m_panels.size();
        const int width = last ? qMax(0, this->width() - left) : m_widths[i];
        m_panels[i]->setGeometry(left, top, width, qMax(0, height() - top));
        left += width + gap;
    }
}

QStringList TStatusBar::panelWidthTexts() const
{
    QStringList texts;
    for (int width : PanelWidths())
        texts.append(QString::number(width));
    return texts;
}

void TStatusBar::setPanelWidthTexts(const QStringList &widths)
{
    QList<int> values;
    // Text that is no number converts to 0, and negative widths are raised to 0.
    for (const QString &width : widths)
        values.append(qMax(0, width.toInt()));
    SetPanelWidths(values);
}

QStringList TStatusBar::PanelTexts() const
{
    QStringList texts;
    for (const QLabel *label : m_panels)
        texts.append(label->text());
    return texts;
}

void TStatusBar::SetPanelTexts(const QStringList &texts)
{
    // Surplus texts are dropped; panels beyond the end of the list keep what they show.
    for (qsizetype i = 0; i < texts.size() && i < m_panels.size(); ++i)
        m_panels[i]->setText(texts[i]);
}

QString TStatusBar::PanelText(int index) const
{
    const QLabel *label = panel(index);
    return label ? label->text() : QString();
}

void TStatusBar::SetPanelText(int index, const QString &text)
{
    if (QLabel *label = panel(index))
        label->setText(text);
    if (m_stacked)
        placePanels();
}

QLabel *TStatusBar::panel(int index) const
{
    // The index check for the single-panel accessors: a bad index gives null, which PanelText()
    // turns into an empty string and SetPanelText() ignores.
    return index >= 0 && index < m_panels.size() ? m_panels[index] : nullptr;
}
