/*
 * Runs without a QGuiApplication, as QTEST_GUILESS_MAIN creates just a QCoreApplication, and
 * checks colour resolution, a bitmap fill and text measuring in that state.
 */
#include "toolkit/graphics/tbitmap.h"
#include "toolkit/graphics/tcanvas.h"
#include "toolkit/graphics/tcolor.h"

#include <QTest>

// Without a desktop to ask, system colours take the classic Windows scheme.
class TestColorsWithoutDesktop : public QObject
{
    Q_OBJECT

private slots:
    void systemColorsFallBackToClassicValues()
    {
        QCOMPARE(ColorToRGB(clBtnFace), clSilver);
        QCOMPARE(ColorToRGB(clWindowText), clBlack);
        // A colour that is no system colour comes back as it went in.
        QCOMPARE(ColorToRGB(clNavy), clNavy);

        TBitmap bitmap(2, 2);
        bitmap.Canvas().Brush.SetColor(clBtnFace);
        bitmap.Canvas().FillRect(QRect(0, 0, 2, 2));
        QCOMPARE(bitmap.Pixel(1, 1), clSilver);
        QCOMPARE(bitmap.Canvas().TextWidth(QStringLiteral("x")), 0);
    }
};

QTEST_GUILESS_MAIN(TestColorsWithoutDesktop)
#include "test_colors_without_desktop.moc"
