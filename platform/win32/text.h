#pragma once

// The boundary between the program's texts (code page 936 bytes ending in
// NUL) and the wide API, so that they show correctly whatever the system's
// code page is.

#include <string>
#include <string_view>

namespace win32 {

std::wstring WideFromCp936(const char* text);

// The line breaker works on char16_t; on Windows wchar_t is the same 16-bit unit.
inline std::u16string_view AsUtf16(std::wstring_view text) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

inline std::wstring_view AsWide(std::u16string_view text) {
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

}  // namespace win32
