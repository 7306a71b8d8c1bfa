// Tells a test which of a program's windows Windows shows and which one has the keyboard, as a
// second Windows program sees them:
//   window_probe.exe foreground       the title of the window that has the keyboard, in UTF-8
//   window_probe.exe visible TITLE    exits 0 when a window of that title is shown, 1 when not
//   window_probe.exe origin TITLE     where that window's client area begins on the screen: "X Y"
// Exits 2 on a wrong command line.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::string utf8(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int units = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), units, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::wstring titleOf(HWND window)
{
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    return title;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc == 2 && std::wcscmp(argv[1], L"foreground") == 0) {
        const HWND window = GetForegroundWindow();
        std::printf("%s\n", window ? utf8(titleOf(window)).c_str() : "");
        return 0;
    }
    if (argc == 3 && std::wcscmp(argv[1], L"visible") == 0) {
        const HWND window = FindWindowW(nullptr, argv[2]);
        return window && IsWindowVisible(window) ? 0 : 1;
    }
    if (argc == 3 && std::wcscmp(argv[1], L"origin") == 0) {
        const HWND window = FindWindowW(nullptr, argv[2]);
        POINT origin = {0, 0};
        if (!window || !ClientToScreen(window, &origin))
            return 1;
        std::printf("%ld %ld\n", origin.x, origin.y);
        return 0;
    }
    std::fputs("usage: window_probe.exe foreground | visible TITLE | origin TITLE\n", stderr);
    return 2;
}
