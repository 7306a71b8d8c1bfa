#include <QApplication>
#include <QWidget>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Pegulon"_s);
    QApplication::setApplicationDisplayName(u"Pegulon"_s);

    QWidget window;
    window.setWindowTitle(u"Pegulon"_s);
    window.setFixedSize(626, 387);
    window.show();
    return app.exec();
}
