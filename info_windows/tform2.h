#pragma once

#include "ui_Form2.h"

#include <QDialog>

// The info window: product name and version, the maker's texts and a disclaimer on a dark
// gradient. Created hidden at start-up and kept for the whole run; shown modally.
class TForm2 : public QDialog, public Ui::Form2
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(TForm2)

    // Writes the product name and version into Label6, at every showing.
    void FormActivate();
    void Button1Click();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
