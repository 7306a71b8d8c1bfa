#include "toolkit/runtime/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include <windows.h>

#include <cstring>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;

// Qt 6.4's Windows clipboard puts a CR before every bare LF of a text, in CF_UNICODETEXT and
// CF_TEXT alike, and has no way to change that: the text goes to the Win32 clipboard directly.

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

// For programs that read only CF_TEXT: the text in the ANSI code page, with its closing NUL.
std::string ansiText(const std::wstring &text)
{
    const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// The block may be longer than the text it holds; the text ends at its first NUL.
std::optional<std::wstring> unicodeTextOfOpenClipboard()
{
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data)
        return std::nullopt;
    const auto *chars = static_cast<const wchar_t *>(GlobalLock(data));
    if (!chars)
        return std::nullopt;
    std::wstring text(chars, wcsnlen(chars, GlobalSize(data) / sizeof(wchar_t)));
    GlobalUnlock(data);
    return text;
}

bool placeThroughWin32(const QString &text)
{
    const std::wstring unicode = text.toStdWString();
    const std::string ansi = ansiText(unicode);
    const OwnerWindow owner;
    if (!owner.handle())
        return false;
    const OpenClipboardOf clipboard(owner.handle());
    if (!clipboard.isOpen() || !EmptyClipboard())
        return false;
    if (!setClipboardBytes(CF_UNICODETEXT, unicode.c_str(),
                           (unicode.size() + 1) * sizeof(wchar_t)) ||
        !setClipboardBytes(CF_TEXT, ansi.data(), ansi.size()))
        return false;
    return unicodeTextOfOpenClipboard() == unicode;
}

bool placeThroughQt(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
    return clipboard->text() == text;
}

} // namespace

bool placeClipboardText(const QString &text)
{
    // On Qt's offscreen platform (the tests') the clipboard is Qt's own, within the program, and
    // the program reads it there; the Win32 clipboard belongs to the windows platform alone.
    if (QGuiApplication::platformName() == u"windows"_s)
        return placeThroughWin32(text);
    return placeThroughQt(text);
}
