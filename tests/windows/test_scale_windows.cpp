// The program's windows on Qt's Windows platform at the DPI of the Wine prefix, which scale_run.sh
// sets before the program starts, as a Windows user chooses 125 % or 150 %. The program starts as
// main() starts it, so the pictures are those its users see. At 96 dpi each window's picture is
// kept; at every other DPI each window must be that picture, its pixels squares of the whole
// factor the program rounds the screen's to (120 and 144 dpi at one times, 168 and 192 at two).
//
//   PEGULON_SCALE_DPI       the prefix's DPI, checked against what Windows reports
//   PEGULON_SCALE_FACTOR    the whole factor the windows must show at
//   PEGULON_SCALE_PICTURES  the folder of the 96-dpi pictures (written at 96 dpi, read otherwise)
#include "app/program_start.h"
#include "tests/program_fixture.h"
#include "toolkit/runtime/error_box.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>
#include <QTest>

#include <windows.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

int setting(const char *name)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : 0;
}

// A window as the screen shows it, one device pixel per image pixel.
QImage pictureOf(QWidget *window)
{
    QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

// The picture with every pixel a square of factor x factor.
QImage enlarged(const QImage &picture, int factor)
{
    QImage big(picture.size() * factor, QImage::Format_RGB32);
    for (int y = 0; y < big.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(picture.constScanLine(y / factor));
        auto *to = reinterpret_cast<QRgb *>(big.scanLine(y));
        for (int x = 0; x < big.width(); ++x)
            to[x] = from[x / factor];
    }
    return big;
}

qsizetype differingPixels(const QImage &a, const QImage &b)
{
    qsizetype count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

// The picture of the modal window that open() shows, taken once it is shown and laid out as it
// stays; then the window is closed.
QImage pictureOfModal(QWidget *owner, const std::function<void()> &open)
{
    QImage picture;
    whenModal(owner, [&picture](QWidget *modal) {
        if (QTest::qWaitForWindowExposed(modal)) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            picture = pictureOf(modal);
        }
        modal->close();
    });
    open();
    return picture;
}

} // namespace

class ScaleWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void screenIsAtTheDpiSet();
    void windowsAreTheirPicturesAt96Dpi_data();
    void windowsAreTheirPicturesAt96Dpi();
    void cleanupTestCase() { m_program.reset(); }

private:
    QImage picture(const QString &window);
    // The run at 96 dpi and one times makes the pictures that every other run is compared with.
    bool keepsPictures() const { return m_dpi == 96 && m_factor == 1; }

    const int m_dpi = setting("PEGULON_SCALE_DPI");
    const int m_factor = setting("PEGULON_SCALE_FACTOR");
    const QDir m_pictures{qEnvironmentVariable("PEGULON_SCALE_PICTURES")};
    std::unique_ptr<ProgramFixture> m_program;
};

void ScaleWindowsTest::initTestCase()
{
    QVERIFY2(m_dpi > 0 && m_factor > 0 && !m_pictures.path().isEmpty(),
             "PEGULON_SCALE_DPI, PEGULON_SCALE_FACTOR and PEGULON_SCALE_PICTURES are needed");
    QVERIFY(keepsPictures() ? m_pictures.mkpath(u"."_s) : m_pictures.exists());
    // The text cursor shows steadily, so that a picture does not depend on when it is taken.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    m_program = std::make_unique<ProgramFixture>();
}

void ScaleWindowsTest::screenIsAtTheDpiSet()
{
    // A prefix whose setting did not take would compare 96 dpi with itself.
    QCOMPARE(int(GetDpiForSystem()), m_dpi);
    QCOMPARE(m_program->form->devicePixelRatio(), qreal(m_factor));
}

void ScaleWindowsTest::windowsAreTheirPicturesAt96Dpi_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"page1", "page2", "page3", "page4", "info", "formulas", "error-box"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void ScaleWindowsTest::windowsAreTheirPicturesAt96Dpi()
{
    QFETCH(QString, window);
    const QImage shown = picture(window);
    QVERIFY2(!shown.isNull(), "the window did not show");
    const QString file = m_pictures.filePath(window + u".png"_s);
    if (keepsPictures()) {
        QVERIFY(shown.save(file));
        return;
    }
    const QImage atOneTimes(file);
    QVERIFY2(!atOneTimes.isNull(), qPrintable(u"no 96-dpi picture %1"_s.arg(file)));
    const QImage expected = enlarged(atOneTimes.convertToFormat(QImage::Format_RGB32), m_factor);
    // What was shown is kept beside the 96-dpi picture, for a look when they differ.
    shown.save(m_pictures.filePath(u"%1-%2dpi.png"_s.arg(window).arg(m_dpi)));
    QCOMPARE(shown.size(), expected.size());
    const qsizetype differing = differingPixels(shown, expected);
    qInfo("%s at %d dpi: %lld of %lld pixels differ from the 96-dpi picture at %dx",
          qPrintable(window), m_dpi, static_cast<long long>(differing),
          static_cast<long long>(shown.width()) * shown.height(), m_factor);
    QCOMPARE(differing, 0);
}

QImage ScaleWindowsTest::picture(const QString &window)
{
    TForm1 *form = m_program->form;
    if (window.startsWith(u"page"_s)) {
        const int page = window.mid(4).toInt() - 1;
        form->controls().PageControl1->setCurrentIndex(page);
        QCoreApplication::processEvents();
        return pictureOf(form);
    }
    form->controls().PageControl1->setCurrentIndex(0);
    if (window == u"info"_s)
        return pictureOfModal(form, [form] { form->HemisphereButton1Click(); });
    if (window == u"formulas"_s)
        return pictureOfModal(form, [form] { form->HemisphereButton2Click(); });
    // The box the program shows for a number it cannot read.
    return pictureOfModal(
        form, [form] { showErrorBox(form, u"'12,5x' ist kein gültiger Gleitkommawert."_s); });
}

int main(int argc, char *argv[])
{
    ProgramStart start(argc, argv);
    ScaleWindowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_scale_windows.moc"
