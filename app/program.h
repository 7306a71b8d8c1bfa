#pragma once

#include "app/form_kind.h"
#include "info_windows/tform2.h"
#include "info_windows/tform3.h"
#include "main_window/tform1.h"

#include <QTranslator>

#include <memory>

class QApplication;

// What the program sets on its application before any window: the name without display name,
// the pixel fonts with the toolkit's default font as the application's font, the program's icon
// for every window, the round buttons as buttons to a screen reader, and the German texts of
// Qt's own dialogs and menus.
class ApplicationSettings
{
public:
    explicit ApplicationSettings(QApplication &app);
    Q_DISABLE_COPY_MOVE(ApplicationSettings)

private:
    QTranslator m_qtTexts;
};

// The program's three windows: the main window first, then the info window, hidden; the formula
// window when it is first shown. All are kept for the whole run.
struct Program
{
    TForm1 Form1;
    TForm2 Form2;

    // The user's number settings and message boxes, as the program runs.
    explicit Program(FormKind form = FormKind::Desktop);
    // Tests pass fixed number settings and a reporter that records the messages.
    Program(const NumberFormat &numberFormat, ErrorReporter reporter,
            FormKind form = FormKind::Desktop);
    Q_DISABLE_COPY_MOVE(Program)

    // Shows the main window; its first activation shows the info window in front of it.
    void show();
    // The formula window, made on the first call. Few runs ever show it, and every start would
    // pay for building it.
    TForm3 &Form3();

private:
    std::unique_ptr<TForm3> m_form3;
    const FormKind m_form;
};
