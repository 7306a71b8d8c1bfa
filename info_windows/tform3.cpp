#include "info_windows/tform3.h"

#include "info_windows/secondary_window.h"
#include "model/maker_texts.h"
#include "toolkit/controls/layout_loading.h"

using namespace Qt::StringLiterals;

TForm3::TForm3(QWidget *parent) : QDialog(parent)
{
    loadLayout(*this, this);
    Label6->setText(u"Wer Fehler findet, schreibt mir bitte per Email an "_s +
                    QString::fromUtf8(MakerEmail.data(), qsizetype(MakerEmail.size())) + u'.');
    prepareSecondaryWindow(this);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

void TForm3::Button1Click()
{
    close();
}
