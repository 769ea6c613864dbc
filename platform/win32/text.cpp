/*
 * Converts code page 936 text to UTF-16 in two passes, the first measuring and the second filling
 * the string.
 */
#include "platform/win32/text.h"

#include "platform/win32/win32.h"

namespace win32 {

namespace {

constexpr UINT kChineseCodePage = 936;

}  // namespace

std::wstring WideFromCp936(const char* text) {
    const int bytes = static_cast<int>(std::char_traits<char>::length(text));
    // MultiByteToWideChar treats a length of zero as an error.
    if (bytes == 0) return {};
    const int units = MultiByteToWideChar(kChineseCodePage, 0, text, bytes, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(kChineseCodePage, 0, text, bytes, wide.data(), units);
    return wide;
}

}  // namespace win32
