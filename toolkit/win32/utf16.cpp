// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf16.h"

#include <windows.h>

namespace toolkit {

// Converts text between UTF-8 and UTF-16 in two passes, the first measuring and the second filling
// a string of that size.
std::wstring Utf16(std::string_view utf8)
{
    // Windows fails a conversion of length zero, so empty text returns early.
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    // With the length given, no terminator is counted: "é" is two bytes in, one unit out.
    std::wstring utf16(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
        L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, utf16.data(), int(utf16.size()));
    return utf16;
}

std::string Utf8(std::wstring_view utf16)
{
    if (utf16.empty())
        return {};
    const int size = static_cast<int>(utf16.size());
    std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(
                         CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr)),
        '\0');
    WideCharToMultiByte(
        CP_UTF8, 0, utf16.data(), size, utf8.data(), int(utf8.size()), nullptr, nullptr);
    return utf8;
}

} // namespace toolkit
