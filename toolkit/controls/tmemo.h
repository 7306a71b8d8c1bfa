#pragma once

#include <QPlainTextEdit>
#include <QStringList>

// A multi-line text field with word wrap, without border and on the button-face background.
// DisplayLines() gives its text as the field wraps it on screen, one entry per display line.
// Text dropped on it is inserted by the field itself, as typing inserts it: Qt 6.4's own drop into
// a plain text edit places and shows the caret while the dropped text is still inside an open
// edit block, before the field's layout is redone, and a drop in a storm of input crashed there
// (QTextLine::naturalTextRect of a line that is not there, under insertFromMimeData).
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

protected:
    // A drop of text inserts it at the drop point as typing would, a copy of the dragged text.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // In the browser a press on selected text places the caret instead of starting a drag: the
    // drag would wait for its drop in an event loop of its own (QDrag::exec()), which there
    // suspends the program.
    void mousePressEvent(QMouseEvent *event) override;

private:
    QStringList linesAt(const QFont &font, qreal width) const;

    QFont m_reportFont;
    int m_reportWidth = -1;
};
