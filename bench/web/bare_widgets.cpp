// A bare Qt Widgets program of the program's size, for the web benchmark: what Qt alone costs
// in the browser.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Qt"));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Qt Widgets")));
    window.resize(626, 387);
    window.show();
    return application.exec();
}
