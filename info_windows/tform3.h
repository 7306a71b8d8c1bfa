#pragma once

#include "ui_Form3.h"

#include <QDialog>

// The formula window: the three formulas with their footnotes. Created hidden when first asked for
// and kept for the whole run; shown modally.
class TForm3 : public QDialog, public Ui::Form3
{
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(TForm3)

    void Button1Click();
};
