// The main window's letters at a fractional scale factor (CTest runs this program with
// QT_SCALE_FACTOR=1.25, 1.5 and 1.75): the program starts as main() does, so the pixel letters
// must stand as far apart as they do at one times.
#include "app/program.h"
#include "app/scale_factor.h"
#include "toolkit/controls/classic_style.h"
#include "toolkit/text/number_format.h"
#include "ui_Form1.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The six drinks' names above their count fields, left to right.
const QStringList drinkLabels = {u"Label1"_s, u"Label5"_s, u"Label8"_s,
                                 u"Label7"_s, u"Label9"_s, u"Label6"_s};

QRect placeIn(const QWidget *root, const QWidget *widget)
{
    return {widget->mapTo(root, QPoint(0, 0)), widget->size()};
}

// The window as the screen shows it, one device pixel per image pixel.
QImage onScreen(QWidget *root)
{
    QImage image = root->grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

// The same window as a screen at one times shows it.
QImage atOneTimes(QWidget *root)
{
    QImage image(root->size(), QImage::Format_RGB32);
    image.fill(root->palette().color(QPalette::Window));
    QPainter painter(&image);
    root->render(&painter);
    return image;
}

// The separate dark shapes (letters, dots, accents) in an area of an image, as the bounding
// rectangles of their 8-connected pixels: shapes that touch even at a corner count as one.
QList<QRect> darkShapes(const QImage &image, const QRect &area)
{
    const auto dark = [&image](QPoint p) { return qGray(image.pixel(p)) < 128; };
    QList<QRect> shapes;
    QList<bool> seen(area.width() * area.height(), false);
    const auto index = [&area](QPoint p) {
        return (p.y() - area.top()) * area.width() + p.x() - area.left();
    };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (seen[index({x, y})] || !dark({x, y}))
                continue;
            QRect shape(x, y, 1, 1);
            QList<QPoint> open = {{x, y}};
            seen[index({x, y})] = true;
            while (!open.isEmpty()) {
                const QPoint p = open.takeLast();
                shape |= QRect(p, QSize(1, 1));
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q = p + QPoint(dx, dy);
                        if (area.contains(q) && !seen[index(q)] && dark(q)) {
                            seen[index(q)] = true;
                            open.append(q);
                        }
                    }
                }
            }
            shapes.append(shape);
        }
    }
    std::sort(shapes.begin(), shapes.end(),
              [](const QRect &a, const QRect &b) { return a.left() < b.left(); });
    return shapes;
}

QRect scaled(const QRect &area, qreal ratio)
{
    return {(QPointF(area.topLeft()) * ratio).toPoint(), (QSizeF(area.size()) * ratio).toSize()};
}

} // namespace

class TestFractionalScale : public QObject
{
    Q_OBJECT

private slots:
    void drinksStandApartAsAtOneTimes();

private:
    TForm1 Form1{germanNumberFormat(), [](const QString &) {}};
};

void TestFractionalScale::drinksStandApartAsAtOneTimes()
{
    Form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Form1));
    const qreal ratio = Form1.devicePixelRatio();

    QRect row;
    for (const QString &name : drinkLabels)
        row |= placeIn(&Form1, Form1.findChild<QLabel *>(name));
    const QRect bier = placeIn(&Form1, Form1.controls().Label1);
    QCOMPARE(Form1.controls().Label1->text(), u"Bier"_s);

    const QImage once = atOneTimes(&Form1);
    const QImage shown = onScreen(&Form1);
    const qsizetype shapesOnce = darkShapes(once, row).size();
    const qsizetype shapesShown = darkShapes(shown, scaled(row, ratio)).size();
    qInfo("the drinks' row at %gx: %lld shapes, %lld at one times", ratio,
          static_cast<long long>(shapesShown), static_cast<long long>(shapesOnce));
    QCOMPARE(shapesShown, shapesOnce);

    // "B", then the stem and the dot of the "i": a blank column between "B" and "i".
    const QList<QRect> letters = darkShapes(shown, scaled(bier, ratio));
    QCOMPARE(letters.size(), darkShapes(once, bier).size());
    QVERIFY2(letters.size() >= 2 && letters[1].left() > letters[0].right() + 1,
             "the B of Bier touches the i");
}

int main(int argc, char *argv[])
{
    // As main() starts the program.
    useClassicStyle();
    useWholeScaleFactors();
    QApplication app(argc, argv);
    const ApplicationSettings settings(app);
    TestFractionalScale test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_fractional_scale.moc"
