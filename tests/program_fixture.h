#pragma once

// The program as main() builds it, for the tests of its windows: German number settings, the
// messages recorded instead of shown in boxes, the recomputes counted, and the main window
// shown with the info window's greeting of the first activation closed.

#include "Hemibtn/hemisphere_button.h"
#include "app/program.h"
#include "tests/when_modal.h"
#include "toolkit/graphics/tcolor.h"
#include "toolkit/text/number_format.h"
#include "ui_Form1.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTabBar>
#include <QTest>

#include <functional>

// A widget's place in root's client area.
inline QRect placeIn(const QWidget *root, const QWidget *widget)
{
    return {widget->mapTo(root, QPoint(0, 0)), widget->size()};
}

// A window as the screen shows it, at one or two device pixels per pixel.
// On a screen of that ratio it is what the screen shows; otherwise it is drawn as such a
// screen would draw it. Either way one device pixel per image pixel.
inline QImage shotOf(QWidget *root, qreal ratio)
{
    QImage image;
    if (root->devicePixelRatio() == ratio) {
        image = root->grab().toImage().convertToFormat(QImage::Format_RGB32);
    } else {
        image = QImage(root->size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(root->palette().color(QPalette::Window));
        QPainter painter(&image);
        root->render(&painter);
    }
    image.setDevicePixelRatio(1);
    return image;
}

struct ProgramFixture
{
    enum Start
    {
        Shown,
        Hidden // the test shows the main window itself
    };

    QStringList messages;
    // Called after a message is recorded, for tests that act on it.
    std::function<void(const QString &)> onMessage;
    // The recomputes since the last resetCounts(), and their deepest nesting (1 outermost).
    int runs = 0;
    int deepest = 0;

    Program program;
    TForm1 *const form = &program.Form1;
    TForm2 *const info = &program.Form2;

    explicit ProgramFixture(Start start = Shown, FormKind kind = FormKind::Desktop)
        : program(
              germanNumberFormat(),
              [this](const QString &message) {
                  messages.append(message);
                  if (onMessage)
                      onMessage(message);
              },
              kind)
    {
        form->setRecomputeProbe([this](int depth) {
            ++runs;
            deepest = qMax(deepest, depth);
        });
        if (start == Shown)
            show();
    }
    Q_DISABLE_COPY_MOVE(ProgramFixture)

    // Shows the main window, closes the info window that its first activation shows, and waits
    // until the main window is active again; the counts start from there.
    void show()
    {
        bool greeted = false;
        whenModal(form, [&greeted](QWidget *modal) {
            greeted = true;
            modal->close();
        });
        program.show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QTRY_VERIFY(greeted);
        QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
        QTRY_COMPARE(QApplication::activeWindow(), form);
        QCoreApplication::processEvents();
        resetCounts();
    }

    void resetCounts()
    {
        runs = 0;
        deepest = 0;
    }

    // The formula window, made on first use as in the program.
    TForm3 *formulas() { return &program.Form3(); }

    // The main window's controls by their layout names; the window itself is form.
    const Ui::Form1 *operator->() const { return &form->controls(); }

    THemisphereButton *button(const QString &name) const
    {
        return form->findChild<THemisphereButton *>(name);
    }

    // Chooses a page as the user does, by a click on its tab.
    void showPage(int index) const
    {
        QTabBar *tabs = form->controls().PageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        QCOMPARE(form->controls().PageControl1->currentIndex(), index);
    }

    // Shows the page that holds widget, without a click.
    void showPageOf(const QWidget *widget) const
    {
        for (int i = 0; i < form->controls().PageControl1->count(); ++i) {
            if (form->controls().PageControl1->widget(i)->isAncestorOf(widget))
                form->controls().PageControl1->setCurrentIndex(i);
        }
        QCoreApplication::processEvents();
    }

    static void replaceText(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        edit->insert(text);
    }

    static void typeInto(TSpinEdit *spin, const QString &text)
    {
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(spin, Qt::Key_Delete);
        QTest::keyClicks(spin, text);
    }

    // The result fields, the effect caption and the effect text.
    QStringList results() const
    {
        const Ui::Form1 &c = form->controls();
        return {c.Memo2->toPlainText(), c.Memo3->toPlainText(), c.Memo4->toPlainText(),
                c.Memo5->toPlainText(), c.Label15->text(),      c.Memo1->toPlainText()};
    }

    TColor chartPixel(int x, int y) const
    {
        return form->controls().PaintBox1->bitmap().Pixel(x, y);
    }

    QRect placeOf(const QWidget *widget) const { return placeIn(form, widget); }

    QImage shot(qreal ratio = 1) const { return shotOf(form, ratio); }
};
