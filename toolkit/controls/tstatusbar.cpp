/*
 * Keeps one QLabel per panel alongside a list of the requested widths, and positions the labels
 * itself whenever the widths or the bar's size change. Panels exist only through SetPanelWidths(),
 * so widths must be set before texts can be stored. The text-list versions of the widths convert
 * to and from integers and use the same path.
 */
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
    // Panels are removed and added at the end, so those that remain keep their texts.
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
        m_panels.append(label);
    }
    // Stored before placing, because placePanels() reads one width per panel from this list.
    m_widths = widths;
    placePanels();
}

void TStatusBar::resizeEvent(QResizeEvent *event)
{
    QStatusBar::resizeEvent(event);
    placePanels();
}

void TStatusBar::placePanels()
{
    constexpr int top = 2;
    constexpr int gap = 2;
    int left = 0;
    for (qsizetype i = 0; i < m_panels.size(); ++i) {
        const bool last = i + 1 == m_panels.size();
        // For a bar 300 wide and widths 100, 50, 50, the panels start at 0, 102 and 154, and the
        // last gets 146. In a bar too narrow for it, the last shrinks to zero.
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
}

QLabel *TStatusBar::panel(int index) const
{
    // The index check for the single-panel accessors: a bad index gives null, which PanelText()
    // turns into an empty string and SetPanelText() ignores.
    return index >= 0 && index < m_panels.size() ? m_panels[index] : nullptr;
}
