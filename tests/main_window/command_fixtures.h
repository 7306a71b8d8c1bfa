#pragma once

// The program's three windows for a test, and watches on the four commands.

#include "Hemibtn/hemisphere_button.h"
#include "info_windows/tform2.h"
#include "info_windows/tform3.h"
#include "main_window/tform1.h"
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

// The three windows of a run, created in the program's order; the main window shown.
struct Program
{
    QStringList messages;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TForm2> info;
    std::unique_ptr<TForm3> formulas;

    explicit Program(bool showMain = true)
    {
        form = std::make_unique<TForm1>(germanNumberFormat(),
                                        [this](const QString &m) { messages.append(m); });
        info = std::make_unique<TForm2>();
        formulas = std::make_unique<TForm3>();
        form->setSecondaryWindows(info.get(), formulas.get());
        if (!showMain)
            return;
        // The first activation shows the info window: close it right away.
        bool greeted = false;
        whenModal(form.get(), [&greeted](QWidget *modal) {
            greeted = true;
            modal->close();
        });
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_VERIFY(greeted);
        QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
        QTRY_COMPARE(QApplication::activeWindow(), form.get());
    }
    ~Program()
    {
        formulas.reset();
        info.reset();
        form.reset();
    }

    THemisphereButton *button(const QString &name) const
    {
        return form->findChild<THemisphereButton *>(name);
    }
};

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

    void watch(Program &p, Command command, THemisphereButton *button)
    {
        QObject *context = p.form.get();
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
            QDialog *expected = command == Info ? static_cast<QDialog *>(p.info.get())
                                                : static_cast<QDialog *>(p.formulas.get());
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
