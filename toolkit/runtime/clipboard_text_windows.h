#pragma once

// What a Windows program reads of a text format on the open Win32 clipboard: the block up to its
// first NUL, as the block may be longer than the text it holds; nothing when the clipboard holds
// no block of the format. Plain Win32, for the program and for the test programs that read its
// clipboard without Qt.

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

template <typename Char> std::optional<std::basic_string<Char>> textOfOpenClipboard(UINT format)
{
    HANDLE data = GetClipboardData(format);
    if (!data)
        return std::nullopt;
    const auto *chars = static_cast<const Char *>(GlobalLock(data));
    if (!chars)
        return std::nullopt;
    const std::size_t capacity = GlobalSize(data) / sizeof(Char);
    std::basic_string<Char> text(chars, std::find(chars, chars + capacity, Char(0)));
    GlobalUnlock(data);
    return text;
}

// CF_UNICODETEXT's UTF-16 code units as they are.
inline std::optional<std::wstring> unicodeTextOfOpenClipboard()
{
    return textOfOpenClipboard<wchar_t>(CF_UNICODETEXT);
}

// CF_TEXT's bytes as they are, in the code page they were written or derived in.
inline std::optional<std::string> ansiTextOfOpenClipboard()
{
    return textOfOpenClipboard<char>(CF_TEXT);
}
