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
    // The width the text is wrapped to.
    int wrapWidth() const;
};
