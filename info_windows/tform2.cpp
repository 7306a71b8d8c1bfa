#include "info_windows/tform2.h"

#include "info_windows/secondary_window.h"
#include "model/maker_texts.h"
#include "toolkit/forms/auto_size.h"
#include "toolkit/forms/layout_loading.h"
#include "toolkit/runtime/version_record.h"
#include "ui_Form2.h"

#include <QEvent>

using namespace Qt::StringLiterals;

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

TForm2::TForm2(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::Form2>())
{
    loadLayout(*m_ui, this);
    m_ui->Label4->setText(fromUtf8(MakerNotice));
    m_ui->Label8->setText(fromUtf8(MakerCompany));
    m_ui->Label3->setText(u"Email: "_s + fromUtf8(MakerEmail));
    m_ui->Label2->setText(u"Web: "_s + fromUtf8(MakerWeb));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    // The push button keeps the ordinary colours; only the window and its labels are dark.
    m_ui->Button1->setPalette(QPalette());
    prepareSecondaryWindow(this);
    connect(m_ui->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

void TForm2::FormActivate()
{
    const FileVersion version = readFileVersion();
    m_ui->Label6->setText(u"Pegulon "_s + QString::number(version.major) + u'.' +
                          QString::number(version.minor));
    autoSize(m_ui->Label6);
}

TForm2::~TForm2() = default;

const Ui::Form2 &TForm2::controls() const
{
    return *m_ui;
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
