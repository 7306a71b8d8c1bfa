#pragma once

#include <QList>
#include <QStatusBar>
#include <QStringList>

class QLabel;

// A status bar of fixed-width text panels, addressed by index.
class TStatusBar : public QStatusBar
{
    Q_OBJECT
    // One entry per panel: its width in pixels, as text, so that layouts can carry it.
    Q_PROPERTY(QStringList PanelWidths READ panelWidthTexts WRITE setPanelWidthTexts)
    Q_PROPERTY(QStringList PanelTexts READ PanelTexts WRITE SetPanelTexts)

public:
    explicit TStatusBar(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(TStatusBar)

    QList<int> PanelWidths() const;
    void SetPanelWidths(const QList<int> &widths);
    QStringList panelWidthTexts() const;
    void setPanelWidthTexts(const QStringList &widths);
    QStringList PanelTexts() const;
    void SetPanelTexts(const QStringList &texts);

    int panelCount() const { return int(m_panels.size()); }
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString &text);
    QLabel *panel(int index) const;

private:
    QList<QLabel *> m_panels;
};
