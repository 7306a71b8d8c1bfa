// WindowTest's subject: a test class whose functions leave windows open the ways a faulty command
// would. Never run by CTest itself; test_window_net runs one function at a time and reads what
// the net reports.
#include "tests/window_test.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

class StrayWindows : public WindowTest
{
    Q_OBJECT

private slots:
    void messageBoxNobodyCloses();
    void modalWindowShownAndLeftOpen();
    void modalWindowClosedInTime();
    void windowLeftBehind();

private:
    void tearDown() override { m_formulas.reset(); }

    std::unique_ptr<QDialog> m_formulas;
};

// A message box shown by exec() where nobody answers it: without the net the test would wait in
// the box's own event loop for ever.
void StrayWindows::messageBoxNobodyCloses()
{
    QMessageBox box(QMessageBox::Question, u"Zurücksetzen"_s, u"Alle Eingaben verwerfen?"_s,
                    QMessageBox::Yes | QMessageBox::No);
    box.exec();
}

// Shown modally without exec(): nothing waits, yet the user could do nothing else.
void StrayWindows::modalWindowShownAndLeftOpen()
{
    m_formulas = std::make_unique<QDialog>();
    m_formulas->setObjectName(u"Form3"_s);
    m_formulas->setWindowTitle(u"Für die Schlaumeier..."_s);
    m_formulas->setWindowModality(Qt::ApplicationModal);
    m_formulas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_formulas.get()));
}

void StrayWindows::modalWindowClosedInTime()
{
    QMessageBox box(QMessageBox::Information, u"Info"_s, u"Gleich geschlossen"_s);
    QTimer::singleShot(50, &box, &QDialog::accept);
    box.exec();
}

// Not modal, but never closed nor deleted: the next test would find it open.
void StrayWindows::windowLeftBehind()
{
    auto *info = new QWidget;
    info->setObjectName(u"Form2"_s);
    info->setWindowTitle(u"Info"_s);
    info->show();
    QVERIFY(QTest::qWaitForWindowExposed(info));
}

QTEST_MAIN(StrayWindows)
#include "window_net_subject.moc"
