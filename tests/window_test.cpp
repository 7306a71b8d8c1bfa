#include "tests/window_test.h"

#include "toolkit/graphics/tfont.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// The tests close their modal windows within milliseconds of their showing, by a poll of a few
// milliseconds or a timer set before; one still open after a second has nobody to close it.
constexpr int StrayModalMs = 1000;

QString describe(const QWidget *window)
{
    QString name = window->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(window->metaObject()->className());
    if (!window->windowTitle().isEmpty())
        name += u" \""_s + window->windowTitle() + u'"';
    if (const auto *box = qobject_cast<const QMessageBox *>(window))
        name += u": "_s + box->text();
    return name;
}

void closeWindow(QWidget *window)
{
    // Rejected whatever buttons it has, a dialog leaves its exec() at once.
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    else
        window->close();
}

} // namespace

WindowTest::WindowTest()
{
    m_modalWatch.setInterval(50);
    connect(&m_modalWatch, &QTimer::timeout, this, &WindowTest::closeStrayModal);
}

void WindowTest::initTestCase()
{
    QVERIFY(registerPixelFonts());
}

void WindowTest::init()
{
    m_closedModals.clear();
    m_modal = nullptr;
    m_modalWatch.start();
    setUp();
}

void WindowTest::cleanup()
{
    m_modalWatch.stop();
    QStringList leftOpen = m_closedModals;
    // Looked for before tearDown() deletes the windows the test class holds: a modal window shown
    // without exec() and never closed blocks nothing, yet the user could do nothing else.
    while (QWidget *modal = QApplication::activeModalWidget()) {
        leftOpen << describe(modal);
        closeWindow(modal);
        if (QApplication::activeModalWidget() == modal)
            break;
    }
    tearDown();

    QStringList leftBehind;
    if (!QTest::qWaitFor([] { return QApplication::topLevelWidgets().isEmpty(); })) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows)
            leftBehind << describe(window);
        // The next test starts without them; a window with a parent goes with its parent.
        for (QWidget *window : windows) {
            if (!window->parent())
                delete window;
        }
    }

    QStringList failures;
    if (!leftOpen.isEmpty())
        failures << u"a modal window was left open: "_s + leftOpen.join(u", "_s);
    if (!leftBehind.isEmpty())
        failures << u"a window was left behind: "_s + leftBehind.join(u", "_s);
    if (!failures.isEmpty())
        QFAIL(qPrintable(failures.join(u"; "_s)));
}

void WindowTest::closeStrayModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal != m_modal) {
        m_modal = modal;
        m_modalShown.start();
    } else if (modal && m_modalShown.hasExpired(StrayModalMs)) {
        m_closedModals << describe(modal);
        closeWindow(modal);
        m_modal = nullptr;
    }
}
