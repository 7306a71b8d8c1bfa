#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class Form2;
}

// The info window: product name and version, the maker's texts and a disclaimer on a dark
// gradient. Created hidden at start-up and kept for the whole run; shown modally.
class TForm2 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;
    Q_DISABLE_COPY_MOVE(TForm2)

    // The controls by their layout names, for tests; the layout's generated header
    // (ui_Form2.h) declares them.
    const Ui::Form2 &controls() const;

    // Writes the product name and version into Label6, at every showing.
    void FormActivate();
    void Button1Click();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    const std::unique_ptr<Ui::Form2> m_ui;
};
