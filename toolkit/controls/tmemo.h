#pragma once

#include <QPlainTextEdit>
#include <QStringList>

// A multi-line text field with word wrap, without border and on the button-face background.
// DisplayLines() gives its text as the field wraps it on screen, one entry per display line.
class TMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TMemo(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(TMemo)

    QStringList DisplayLines() const;
    // The lines as the field wrapped them when KeepReportWrap() was called, in the font and width
    // it had then, whatever it has now; DisplayLines() until it is called.
    QStringList ReportLines() const;
    void KeepReportWrap();
    // The width the text is wrapped to.
    int wrapWidth() const;

private:
    QStringList linesAt(const QFont &font, qreal width) const;

    QFont m_reportFont;
    int m_reportWidth = -1;
};
