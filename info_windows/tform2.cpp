#include "info_windows/tform2.h"

#include "info_windows/secondary_window.h"
#include "model/maker_texts.h"
#include "toolkit/controls/auto_size.h"
#include "toolkit/controls/layout_loading.h"
#include "toolkit/controls/version_record.h"

#include <QEvent>

using namespace Qt::StringLiterals;

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

TForm2::TForm2(QWidget *parent) : QDialog(parent)
{
    loadLayout(*this, this);
    Label4->setText(fromUtf8(MakerNotice));
    Label8->setText(fromUtf8(MakerCompany));
    Label3->setText(u"Email: "_s + fromUtf8(MakerEmail));
    Label2->setText(u"Web: "_s + fromUtf8(MakerWeb));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    // The push button keeps the ordinary colours; only the window and its labels are dark.
    Button1->setPalette(QPalette());
    prepareSecondaryWindow(this);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

void TForm2::FormActivate()
{
    const FileVersion version = readFileVersion();
    Label6->setText(u"Pegulon "_s + QString::number(version.major) + u'.' +
                    QString::number(version.minor));
    autoSize(Label6);
}

void TForm2::Button1Click()
{
    close();
}

bool TForm2::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

// A modal window is activated at every showing, but without a window manager the platform may
// show it without activating it: the version must be right all the same.
void TForm2::showEvent(QShowEvent *event)
{
    FormActivate();
    QDialog::showEvent(event);
}
