#pragma once

// Watches on the four commands of the program's main window.

#include "Hemibtn/hemisphere_button.h"
#include "info_windows/tform2.h"
#include "info_windows/tform3.h"
#include "main_window/tform1.h"
#include "tests/program_fixture.h"
#include "tests/when_modal.h"
#include "toolkit/text/number_format.h"
#include "ui_Form1.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

enum Command
{
    Copy,
    Reset,
    Formulas,
    Info
};

// Counts the runs of one command and notes whether its button was drawn pressed meanwhile.
struct CommandWatch
{
    int runs = 0;
    bool downInside = true;

    void note(const THemisphereButton *button)
    {
        ++runs;
        downInside = downInside && button->Down();
    }

    void watch(ProgramFixture &p, Command command, THemisphereButton *button)
    {
        QObject *context = p.form;
        switch (command) {
        case Copy:
            QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, context,
                             [this, button] { note(button); });
            break;
        case Reset:
            // The reset sets the drinking period back to 1 hour.
            p.form->controls().SpinEdit1->SetValue(5);
            QObject::connect(p.form->controls().SpinEdit1, &TSpinEdit::changed, context,
                             [this, button] { note(button); });
            break;
        case Formulas:
        case Info: {
            QDialog *expected = command == Info ? static_cast<QDialog *>(p.info)
                                                : static_cast<QDialog *>(p.formulas());
            whenModal(context, [this, button, expected](QWidget *modal) {
                if (modal == expected)
                    note(button);
                modal->close();
            });
            break;
        }
        }
    }
};

} // namespace
