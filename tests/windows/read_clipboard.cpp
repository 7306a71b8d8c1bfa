// Writes the clipboard's text as a Windows program reads it, byte for byte, to the file named on
// the command line (the standard output without one): CF_UNICODETEXT in UTF-8, or with --ansi
// the bytes of CF_TEXT as they are, each up to its closing NUL, with no line end changed.
// Exits 1 when the clipboard holds no such text, 2 on a wrong command line.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <fcntl.h>
#include <io.h>
#include <optional>
#include <string>

namespace {

std::optional<std::string> utf8(const wchar_t *text, std::size_t length)
{
    if (length == 0)
        return std::string();
    const int units = static_cast<int>(length);
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, units, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, units, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// The block may be longer than the text; the text ends at its first NUL.
std::optional<std::string> textOfOpenClipboard(bool ansi)
{
    HANDLE data = GetClipboardData(ansi ? CF_TEXT : CF_UNICODETEXT);
    if (!data)
        return std::nullopt;
    const void *block = GlobalLock(data);
    if (!block)
        return std::nullopt;
    const SIZE_T size = GlobalSize(data);
    std::optional<std::string> text;
    if (ansi) {
        const char *chars = static_cast<const char *>(block);
        text = std::string(chars, strnlen(chars, size));
    } else {
        const wchar_t *chars = static_cast<const wchar_t *>(block);
        text = utf8(chars, wcsnlen(chars, size / sizeof(wchar_t)));
    }
    GlobalUnlock(data);
    return text;
}

// A clipboard that another program has open just now is asked again for a while.
std::optional<std::string> clipboardText(bool ansi)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (OpenClipboard(nullptr)) {
            std::optional<std::string> text = textOfOpenClipboard(ansi);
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
