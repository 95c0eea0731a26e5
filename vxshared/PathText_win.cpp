/*
 * Converts names between wide text and the ANSI code page in two passes: one measures the
 * converted length, one writes a buffer of that size.
 */
#include "PathText.h"

#include <windows.h>

std::filesystem::path PathOfText(const std::string& text) {
    const int length =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(length > 0 ? length : 0, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return std::filesystem::path(std::move(wide));
}

std::string TextOfPath(const std::filesystem::path& path) {
    const std::wstring& wide = path.native();
    const int wideLength = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    // An empty name or a failed measure gives length 0 and so an empty text.
    std::string text(length > 0 ? length : 0, '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, text.data(), length, nullptr, nullptr);
    return text;
}
