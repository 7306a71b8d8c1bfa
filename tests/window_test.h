#pragma once

// The base of the tests that show windows. Each test starts with the pixel fonts registered and
// ends with no window open. A command that opens a modal window by mistake would block its test
// in the window's own event loop until CTest kills the program; the base closes a modal window
// that nobody closes, and the test fails naming it.
//
// A test class sets itself up one way: it overrides setUp() and tearDown(), not init() and
// cleanup(), which QtTest would then call instead of the base's.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QWidget;

class WindowTest : public QObject
{
    Q_OBJECT

public:
    WindowTest();

protected:
    // Long enough on a busy machine for what the program does within a few turns of the event
    // loop; a wait for it that fails costs the test a few seconds, not its time limit.
    static constexpr int PromptMs = 1000;

    virtual void setUp() {}
    // Runs before the check for windows left open: the windows the test class holds go here.
    virtual void tearDown() {}

private slots:
    void initTestCase();
    void init();
    void cleanup();

private:
    void closeStrayModal();

    QTimer m_modalWatch;
    QPointer<QWidget> m_modal;
    QElapsedTimer m_modalShown;
    QStringList m_closedModals;
};
