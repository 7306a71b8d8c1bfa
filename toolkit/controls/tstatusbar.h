#pragma once

#include <QList>
#include <QStatusBar>
#include <QStringList>

class QLabel;

// A status bar of text panels, addressed by index, placed as the platform places a status bar's
// parts: each panel as wide as given, 2 pixels apart, from 2 pixels below the bar's top to its
// bottom; the last panel reaches the bar's right edge, however wide it was given.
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

    // Panels one below another, each as wide as the bar and its text wrapped, the bar as high
    // as they need: for a screen too narrow for the panels side by side.
    void SetStacked(bool stacked);
    bool Stacked() const { return m_stacked; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placePanels();

    QList<QLabel *> m_panels;
    QList<int> m_widths;
    bool m_stacked = false;
};
