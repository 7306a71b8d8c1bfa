// The text placed on the clipboard on X11, Wayland and Qt's offscreen platform: read back as it
// was given, or reported as not placed when the clipboard holds something else afterwards.
#include "toolkit/runtime/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace Qt::StringLiterals;

class ClipboardTest : public QObject
{
    Q_OBJECT

private slots:
    void readBackDecides_data();
    void readBackDecides();
};

void ClipboardTest::readBackDecides_data()
{
    QTest::addColumn<QString>("text");
    // What another program puts on the clipboard as soon as the text is there; none when null.
    QTest::addColumn<QString>("takenOver");
    QTest::addColumn<bool>("placed");

    const QString report = u"Daten (© 2026)\r\n---\r\n\nMagenfüllung:  große Mahlzeit\r\n"
                           u"\nPromille-Maximum: 0,000 °/oo\r\n"_s;
    QTest::newRow("report lines with bare LFs") << report << QString() << true;
    QTest::newRow("a lone CR and LFs at both ends") << u"\nÄÖÜ\rß\n\n"_s << QString() << true;
    QTest::newRow("another program takes the clipboard at once")
        << report << u"von einem anderen Programm"_s << false;
    QTest::newRow("another program puts the text back changed")
        << report << QString(report).replace(u"\r\n"_s, u"\n"_s) << false;
}

void ClipboardTest::readBackDecides()
{
    QFETCH(QString, text);
    QFETCH(QString, takenOver);
    QFETCH(bool, placed);

    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(u"vorher"_s);
    QObject taker;
    if (!takenOver.isNull()) {
        // Between the write and the read-back: the clipboard tells of the change at once.
        connect(clipboard, &QClipboard::dataChanged, &taker, [&] {
            QObject::disconnect(clipboard, nullptr, &taker, nullptr);
            clipboard->setText(takenOver);
        });
    }

    QCOMPARE(placeClipboardText(text), placed);
    QCOMPARE(clipboard->text(), placed ? text : takenOver);
}

QTEST_MAIN(ClipboardTest)
#include "test_clipboard.moc"
