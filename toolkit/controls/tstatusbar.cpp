#include "toolkit/controls/tstatusbar.h"

#include <QLabel>

TStatusBar::TStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
}

QList<int> TStatusBar::PanelWidths() const
{
    QList<int> widths;
    for (const QLabel *label : m_panels)
        widths.append(label->minimumWidth());
    return widths;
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
        addWidget(label);
        m_panels.append(label);
    }
    for (qsizetype i = 0; i < widths.size(); ++i)
        m_panels[i]->setFixedWidth(widths[i]);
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
    return index >= 0 && index < m_panels.size() ? m_panels[index] : nullptr;
}
