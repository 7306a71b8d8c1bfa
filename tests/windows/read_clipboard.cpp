// Writes the clipboard's text as a Windows program reads it, byte for byte, to the file named on
// the command line (the standard output without one): CF_UNICODETEXT in UTF-8, or with --ansi
// the bytes of CF_TEXT as they are, each up to its closing NUL, with no line end changed.
// Exits 1 when the clipboard holds no such text, 2 on a wrong command line.

#include "toolkit/runtime/clipboard_text_windows.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <optional>
#include <string>

namespace {

std::optional<std::string> utf8(const std::wstring &text)
{
    if (text.empty())
        return std::string();
    const int units = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), units, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::optional<std::string> readOpenClipboard(bool ansi)
{
    if (ansi)
        return ansiTextOfOpenClipboard();
    const std::optional<std::wstring> text = unicodeTextOfOpenClipboard();
    return text ? utf8(*text) : std::nullopt;
}

// A clipboard that another program has open just now is asked again for a while.
std::optional<std::string> clipboardText(bool ansi)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (OpenClipboard(nullptr)) {
            std::optional<std::string> text = readOpenClipboard(ansi);
            CloseClipboard();
            return text;
        }
        Sleep(100);
    }
    std::fputs("read_clipboard: the clipboard stays open in another program\n", stderr);
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    bool ansi = false;
    const char *path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ansi") == 0)
            ansi = true;
        else if (!path && argv[i][0] != '-')
            path = argv[i];
        else {
            std::fputs("usage: read_clipboard [--ansi] [FILE]\n", stderr);
            return 2;
        }
    }

    const std::optional<std::string> text = clipboardText(ansi);
    if (!text) {
        std::fputs("read_clipboard: the clipboard holds no text\n", stderr);
        return 1;
    }
    FILE *out = stdout;
    if (path)
        out = std::fopen(path, "wb");
    else
        _setmode(_fileno(stdout), _O_BINARY);
    if (!out || std::fwrite(text->data(), 1, text->size(), out) != text->size() ||
        std::fflush(out) != 0) {
        std::perror("read_clipboard");
        return 2;
    }
    if (path)
        std::fclose(out);
    return 0;
}
