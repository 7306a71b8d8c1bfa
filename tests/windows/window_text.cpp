// What a person sees in a window of another Windows program, and a press of one of its buttons:
//
//   window_text TITLE [--press LABEL]
//
// Waits up to 60 seconds for a visible, enabled top-level window whose caption begins with TITLE
// (NSIS adds the page's name to it; a window that a message box of its own has disabled is not
// the one a person can use) and, with --press, that has an enabled button labelled LABEL. Writes
// the window's caption and the text of each control inside it, one a line in UTF-8, a check box
// as "[x] text" or "[ ] text", mnemonic ampersands left out; then presses the button as a click
// would: the button's parent is told that it was clicked. Exits 1 when no such window shows, 2 on
// a wrong command line.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::wstring wide(const char *text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(size > 0 ? size - 1 : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, result.data(), size);
    return result;
}

std::string utf8(const std::wstring &text)
{
    const int units = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), units, result.data(), size, nullptr, nullptr);
    return result;
}

// "&Wiederholen" reads "Wiederholen"; "&&" is a shown ampersand.
std::wstring withoutMnemonics(const std::wstring &text)
{
    std::wstring shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

std::wstring textOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return withoutMnemonics(text);
}

BOOL CALLBACK collectControl(HWND control, LPARAM data)
{
    if (IsWindowVisible(control))
        reinterpret_cast<std::vector<HWND> *>(data)->push_back(control);
    return TRUE;
}

std::vector<HWND> controlsOf(HWND window)
{
    std::vector<HWND> controls;
    EnumChildWindows(window, collectControl, reinterpret_cast<LPARAM>(&controls));
    return controls;
}

HWND buttonOf(HWND window, const std::wstring &label)
{
    for (HWND control : controlsOf(window)) {
        if (IsWindowEnabled(control) && textOf(control) == label)
            return control;
    }
    return nullptr;
}

struct Search
{
    std::wstring title;
    const std::wstring *label = nullptr;
    HWND found = nullptr;
};

BOOL CALLBACK matchTopLevel(HWND window, LPARAM data)
{
    auto *search = reinterpret_cast<Search *>(data);
    if (IsWindowVisible(window) && IsWindowEnabled(window) &&
        textOf(window).starts_with(search->title) &&
        (!search->label || buttonOf(window, *search->label))) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

bool isCheckBox(HWND control)
{
    wchar_t className[32] = {};
    GetClassNameW(control, className, 32);
    const LONG style = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    return _wcsicmp(className, L"Button") == 0 &&
           (style == BS_CHECKBOX || style == BS_AUTOCHECKBOX || style == BS_3STATE ||
            style == BS_AUTO3STATE);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--press") == 0)) {
        std::fputs("usage: window_text TITLE [--press LABEL]\n", stderr);
        return 2;
    }
    const std::wstring label = argc == 4 ? wide(argv[3]) : std::wstring();
    Search search{wide(argv[1]), argc == 4 ? &label : nullptr};
    for (int attempt = 0; attempt < 600 && !search.found; ++attempt) {
        EnumWindows(matchTopLevel, reinterpret_cast<LPARAM>(&search));
        if (!search.found)
            Sleep(100);
    }
    if (!search.found) {
        std::fprintf(stderr, "window_text: no window '%s'%s%s shows\n", argv[1],
                     argc == 4 ? " with a button " : "", argc == 4 ? argv[3] : "");
        return 1;
    }

    std::string shown = utf8(textOf(search.found)) + '\n';
    for (HWND control : controlsOf(search.found)) {
        const std::wstring text = textOf(control);
        if (text.empty())
            continue;
        if (isCheckBox(control))
            shown += SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? "[x] " : "[ ] ";
        shown += utf8(text) + '\n';
    }
    std::fwrite(shown.data(), 1, shown.size(), stdout);

    if (HWND button = search.label ? buttonOf(search.found, label) : nullptr)
        PostMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
    return 0;
}
