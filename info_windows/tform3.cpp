/*
 * Fills the window from its layout and completes Label6 before prepareSecondaryWindow, which sizes
 * labels to the texts they hold at that moment.
 */
#include "info_windows/tform3.h"

#include "info_windows/secondary_window.h"
#include "model/maker_texts.h"
#include "toolkit/forms/layout_loading.h"
#include "ui_Form3.h"

using namespace Qt::StringLiterals;

TForm3::TForm3(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::Form3>())
{
    loadLayout(*m_ui, this);
    m_ui->Label6->setText(u"Wer Fehler findet, schreibt mir bitte per Email an "_s +
                          QString::fromUtf8(MakerEmail.data(), qsizetype(MakerEmail.size())) +
                          u'.');
    prepareSecondaryWindow(this);
    connect(m_ui->Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

// Defined here, where ui_Form3.h makes Ui::Form3 complete, as unique_ptr needs to delete it.
TForm3::~TForm3() = default;

const Ui::Form3 &TForm3::controls() const
{
    return *m_ui;
}

void TForm3::Button1Click()
{
    close();
}
