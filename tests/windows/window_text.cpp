// What a person sees in a window of another Windows program, and a press of one of its buttons:
//
//   window_text TITLE [--showing TEXT] [--press LABEL]
//
// Waits up to 60 seconds for a visible, enabled top-level window whose caption begins with TITLE
// (NSIS adds the page's name to it; a window that a message box of its own has disabled is not
// the one a person can use), with --showing, that shows a control reading TEXT, and with --press,
// that has an enabled button labelled LABEL. A wizard's pages share one window and one row of
// buttons, so a label alone may match the page before the one meant: NSIS names the button of its
// progress page "Fertigstellen" for a moment before it moves on to the finish page. Writes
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

bool showsText(HWND window, const std::wstring &text)
{
    for (HWND control : controlsOf(window)) {
        if (textOf(control) == text)
            return true;
    }
    return false;
}

struct Search
{
    std::wstring title;
    const std::wstring *shown = nullptr;
    const std::wstring *label = nullptr;
    HWND found = nullptr;
};

BOOL CALLBACK matchTopLevel(HWND window, LPARAM data)
{
    auto *search = reinterpret_cast<Search *>(data);
    if (IsWindowVisible(window) && IsWindowEnabled(window) &&
        textOf(window).starts_with(search->title) &&
        (!search->shown || showsText(window, *search->shown)) &&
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

// wmain: the command line as it was typed, whatever the ANSI code page makes of "ausführen".
int wmain(int argc, wchar_t **argv)
{
    std::wstring shownText, label, wanted;
    Search search;
    bool wellFormed = argc >= 2 && argc % 2 == 0;
    for (int i = 2; wellFormed && i + 1 < argc; i += 2) {
        const std::wstring option = argv[i];
        if (option == L"--showing" && !search.shown) {
            shownText = argv[i + 1];
            search.shown = &shownText;
        } else if (option == L"--press" && !search.label) {
            label = argv[i + 1];
            search.label = &label;
        } else {
            wellFormed = false;
        }
        wanted += L" " + option + L" '" + argv[i + 1] + L"'";
    }
    if (!wellFormed) {
        std::fputs("usage: window_text TITLE [--showing TEXT] [--press LABEL]\n", stderr);
        return 2;
    }
    search.title = argv[1];
    for (int attempt = 0; attempt < 600 && !search.found; ++attempt) {
        EnumWindows(matchTopLevel, reinterpret_cast<LPARAM>(&search));
        if (!search.found)
            Sleep(100);
    }
    if (!search.found) {
        std::fprintf(stderr, "window_text: no window '%s'%s shows\n", utf8(search.title).c_str(),
                     utf8(wanted).c_str());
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
