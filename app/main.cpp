#include "main_window/tform1.h"
#include "toolkit/graphics/tfont.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Pegulon"_s);
    QApplication::setApplicationDisplayName(u"Pegulon"_s);
    registerPixelFonts();

    // The edit fields' context menus and the message boxes' buttons speak German as well.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::German), u"qtbase"_s, u"_"_s,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    TForm1 Form1;
    Form1.show();
    return app.exec();
}
