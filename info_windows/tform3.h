#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class Form3;
}

// The formula window: the three formulas with their footnotes. Created hidden when first asked for
// and kept for the whole run; shown modally.
class TForm3 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;
    Q_DISABLE_COPY_MOVE(TForm3)

    // The controls by their layout names, for tests; the layout's generated header
    // (ui_Form3.h) declares them.
    const Ui::Form3 &controls() const;

    void Button1Click();

private:
    const std::unique_ptr<Ui::Form3> m_ui;
};
