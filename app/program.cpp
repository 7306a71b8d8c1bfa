#include "app/program.h"

#include "app/page_screen.h"
#include "app/page_typing.h"

#include "Hemibtn/hemisphere_accessible.h"
#include "info_windows/touch_fit.h"
#include "main_window/decorations.h"
#include "toolkit/graphics/tfont.h"
#include "toolkit/text/user_number_format.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

// On a page Qt draws the windows' title bars itself, their close button about 18 px wide,
// too small for a finger; the touch form's other windows close by their own "Schließen" of a
// finger's size and stand without one. A desktop's window manager keeps its own frame.
void withoutPageTitleBar(QWidget *window)
{
    // The title hints go as well: Qt's page draws a title bar wherever a window asks for one.
    if (screenIsAPage())
        window->setWindowFlags(window->windowType() | Qt::FramelessWindowHint);
}

} // namespace

ApplicationSettings::ApplicationSettings(QApplication &app)
{
    // No display name: the platform would append it to every window title ("Pegulon 3.1 —
    // Pegulon"), and the main window's caption is exactly its own.
    QApplication::setApplicationName(u"Pegulon"_s);
    registerPixelFonts();
    registerHemisphereButtonAccessible();
    // The toolkit's default font is the program's font everywhere, in message boxes, tool-tips
    // and menus as well; no text waits for a system font to be looked up and loaded.
    QApplication::setFont(TFont().toQFont());
    // Every window carries the program's icon, the Info and formula windows too: where Qt draws
    // the title bars itself (in the browser) it would show its own logo on them.
    QApplication::setWindowIcon(programIcon());
    // The edit fields' context menus and the message boxes' buttons speak German as well.
    if (m_qtTexts.load(QLocale(QLocale::German), u"qtbase"_s, u"_"_s,
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&m_qtTexts);
}

Program::Program(FormKind form) : Program(userNumberFormat(), ErrorReporter(), form)
{}

Program::Program(const NumberFormat &numberFormat, ErrorReporter reporter, FormKind form)
    : Form1(numberFormat, std::move(reporter)), m_form(form)
{
    if (form == FormKind::Touch) {
        Form1.arrangeForTouch();
        reflowForTouch(&Form2, Form1.screen());
        withoutPageTitleBar(&Form2);
    }
    Form1.setSecondaryWindows(&Form2, [this] { return &Form3(); });
}

TForm3 &Program::Form3()
{
    if (!m_form3) {
        m_form3 = std::make_unique<TForm3>();
        if (m_form == FormKind::Touch) {
            fitForTouch(m_form3.get(), Form1.screen());
            withoutPageTitleBar(m_form3.get());
        }
    }
    return *m_form3;
}

void Program::show()
{
    // The touch form fills the screen, as a phone's app does, also once the screen is turned or
    // the browser's window resized.
    if (Form1.touchForm()) {
        if (QScreen *screen = Form1.screen()) {
            Form1.setGeometry(screen->availableGeometry());
            QObject::connect(screen, &QScreen::availableGeometryChanged, &Form1,
                             [this](const QRect &available) { Form1.setGeometry(available); });
        }
    } else if (screenIsAPage()) {
        if (QScreen *screen = Form1.screen()) {
            QObject::connect(
                screen, &QScreen::availableGeometryChanged, &Form1, [this](const QRect &available) {
                    // Its inside centred, as at the start, the frame around it.
                    Form1.setGeometry({available.center() - Form1.rect().center(), Form1.size()});
                });
        }
    }
    if (Form1.touchForm())
        followPageTyping();
    Form1.show();
    Form1.activateWindow();
}
