// The copy command's text on the Win32 clipboard, on Qt's Windows platform: the program writes it
// there itself, as CF_UNICODETEXT, because Qt 6.4's Windows clipboard would put a CR before each
// of the report's bare LFs. Read back through Win32 it holds the text exactly, and so does the
// CF_TEXT that Windows derives from it for the programs that read only that, in the ANSI code
// page (Windows-1252 on a German Windows); a clipboard held open by another thread leaves the
// command's error.
#include "toolkit/runtime/clipboard.h"
#include "toolkit/runtime/clipboard_text_windows.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <windows.h>

#include <future>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// What another Windows program reads of the clipboard: nothing when it cannot be opened or holds
// no block of the format.
template <typename Read> auto clipboardText(Read read) -> decltype(read())
{
    if (!OpenClipboard(nullptr))
        return std::nullopt;
    auto text = read();
    CloseClipboard();
    return text;
}

// CF_UNICODETEXT's UTF-16 code units as they are.
std::optional<QString> unicodeText()
{
    const std::optional<std::wstring> text = clipboardText(unicodeTextOfOpenClipboard);
    return text ? std::optional(QString::fromStdWString(*text)) : std::nullopt;
}

// CF_TEXT's bytes as they are.
std::optional<QByteArray> ansiText()
{
    const std::optional<std::string> text = clipboardText(ansiTextOfOpenClipboard);
    return text ? std::optional(QByteArray::fromStdString(*text)) : std::nullopt;
}

// Another program holding the clipboard open: the clipboard is locked for the thread that opened
// it, so a thread of the test's own stands for that program.
class ClipboardHolder
{
public:
    ClipboardHolder()
    {
        std::promise<bool> opened;
        std::future<bool> hasOpened = opened.get_future();
        m_thread =
            std::thread([opened = std::move(opened), release = m_release.get_future()]() mutable {
                const bool open = OpenClipboard(nullptr) != 0;
                opened.set_value(open);
                release.wait();
                if (open)
                    CloseClipboard();
            });
        m_holds = hasOpened.get();
    }
    ~ClipboardHolder()
    {
        m_release.set_value();
        m_thread.join();
    }
    Q_DISABLE_COPY_MOVE(ClipboardHolder)

    bool holds() const { return m_holds; }

private:
    std::promise<void> m_release;
    std::thread m_thread;
    bool m_holds = false;
};

} // namespace

class ClipboardWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textReachesWindowsProgramsExactly_data();
    void textReachesWindowsProgramsExactly();
    void clipboardHeldByAnotherProgramIsReported();
};

void ClipboardWindowsTest::initTestCase()
{
    if (QGuiApplication::platformName() != u"windows"_s)
        QSKIP("needs Qt's windows platform (QT_QPA_PLATFORM=windows; under Wine on a display), "
              "whose clipboard is the Win32 one");
    // The expected CF_TEXT bytes are those of Windows-1252, German Windows' ANSI code page.
    QCOMPARE(GetACP(), 1252u);
}

void ClipboardWindowsTest::textReachesWindowsProgramsExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("ansi");
    QTest::newRow("report lines")
        << u"Daten (© 2026)\r\n---\r\n\nMagenfüllung:  große Mahlzeit\r\n"
           u"\nPromille-Maximum: 0,000 °/oo\r\n\nKörpergewicht: 80 kg\r\n"_s
        << "Daten (\xa9 2026)\r\n---\r\n\nMagenf\xfcllung:  gro\xdf"
           "e Mahlzeit\r\n\nPromille-Maximum: 0,000 \xb0/oo\r\n\nK\xf6rpe"
           "rgewicht: 80 kg\r\n"_ba;
    QTest::newRow("bare LFs at both ends, a lone CR")
        << u"\nÄÖÜ äöü\rß\n\n"_s << "\n\xc4\xd6\xdc \xe4\xf6\xfc\r\xdf\n\n"_ba;
    QTest::newRow("empty") << QString() << QByteArray();
}

void ClipboardWindowsTest::textReachesWindowsProgramsExactly()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, ansi);
    // Qt's clipboard, owner of the clipboard before, must not take it back or write over the
    // text once it has handled the system's notice of the change, nor when it tidies up at the
    // end, which it does only while it owns the clipboard.
    QGuiApplication::clipboard()->setText(u"vorher\nvon Qt"_s);
    QVERIFY(QGuiApplication::clipboard()->ownsClipboard());

    QVERIFY(placeClipboardText(text));
    QTest::qWait(50);

    const std::optional<QString> unicode = unicodeText();
    QVERIFY2(unicode, "no CF_UNICODETEXT on the clipboard");
    QCOMPARE(*unicode, text);
    // Windows derives CF_TEXT from it for the programs that read only that.
    const std::optional<QByteArray> ansiRead = ansiText();
    QVERIFY2(ansiRead, "no CF_TEXT on the clipboard");
    QCOMPARE(*ansiRead, ansi);
    QVERIFY(!QGuiApplication::clipboard()->ownsClipboard());
}

void ClipboardWindowsTest::clipboardHeldByAnotherProgramIsReported()
{
    const QString before = u"vorher\nunverändert\r\n"_s;
    QVERIFY(placeClipboardText(before));
    {
        const ClipboardHolder holder;
        QVERIFY(holder.holds());
        QVERIFY(!placeClipboardText(u"neu\n"_s));
    }
    const std::optional<QString> unicode = unicodeText();
    QVERIFY2(unicode, "no CF_UNICODETEXT on the clipboard");
    QCOMPARE(*unicode, before);
}

QTEST_MAIN(ClipboardWindowsTest)
#include "test_clipboard_windows.moc"
