#include "toolkit/runtime/clipboard.h"

#include "toolkit/runtime/clipboard_text_windows.h"
#include "toolkit/runtime/qt_clipboard.h"

#include <QGuiApplication>
#include <QString>

#include <windows.h>

#include <cstring>
#include <string>

using namespace Qt::StringLiterals;

// Qt 6.4's Windows clipboard puts a CR before every bare LF of a text, in CF_UNICODETEXT and
// CF_TEXT alike, and has no way to change that: the text goes to the Win32 clipboard directly, as
// CF_UNICODETEXT. Windows derives CF_TEXT from it for the programs that read only that, in the
// ANSI code page (Windows-1252 on a German Windows).

namespace {

// EmptyClipboard makes the window that opened the clipboard its owner, and SetClipboardData wants
// one. A message-only window of our own serves, not one of Qt's, whose clipboard would take the
// owner's notices for data of its own. The text is handed over in memory the system keeps, so it
// stays on the clipboard when the window goes.
class OwnerWindow
{
public:
    OwnerWindow()
        : m_handle(CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   nullptr, nullptr))
    {}
    ~OwnerWindow()
    {
        if (m_handle)
            DestroyWindow(m_handle);
    }
    Q_DISABLE_COPY_MOVE(OwnerWindow)

    HWND handle() const { return m_handle; }

private:
    HWND m_handle;
};

// One attempt: while another program holds the clipboard open, the text is not placed.
class OpenClipboardOf
{
public:
    explicit OpenClipboardOf(HWND owner) : m_open(OpenClipboard(owner) != 0) {}
    ~OpenClipboardOf()
    {
        if (m_open)
            CloseClipboard();
    }
    Q_DISABLE_COPY_MOVE(OpenClipboardOf)

    bool isOpen() const { return m_open; }

private:
    bool m_open;
};

// SetClipboardData takes the memory over when it succeeds; otherwise it is still ours to free.
bool setClipboardBytes(UINT format, const void *bytes, std::size_t size)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory)
        return false;
    if (void *target = GlobalLock(memory)) {
        std::memcpy(target, bytes, size);
        GlobalUnlock(memory);
        if (SetClipboardData(format, memory))
            return true;
    }
    GlobalFree(memory);
    return false;
}

bool placeThroughWin32(const QString &text)
{
    const std::wstring unicode = text.toStdWString();
    const OwnerWindow owner;
    if (!owner.handle())
        return false;
    const OpenClipboardOf clipboard(owner.handle());
    if (!clipboard.isOpen() || !EmptyClipboard())
        return false;
    if (!setClipboardBytes(CF_UNICODETEXT, unicode.c_str(), (unicode.size() + 1) * sizeof(wchar_t)))
        return false;
    return unicodeTextOfOpenClipboard() == unicode;
}

} // namespace

bool placeClipboardText(const QString &text)
{
    // On Qt's offscreen platform (the tests') the clipboard is Qt's own, within the program, and
    // the program reads it there; the Win32 clipboard belongs to the windows platform alone.
    if (QGuiApplication::platformName() == u"windows"_s)
        return placeThroughWin32(text);
    return placeThroughQtClipboard(text);
}
