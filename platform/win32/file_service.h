#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/runtime.h"

namespace win32 {

// Files over the wide Win32 API: every path stays UTF-16 from the module's
// file name to the file call, so folder names outside the system's code page
// work like any other.
class Win32FileService final : public runtime::FileService {
public:
    std::u16string ProgramFolder() override;
    bool FileExists(const std::u16string& path) override;
    std::u16string CreateUniqueFile(const std::u16string& folder) override;
    bool WriteWholeFile(const std::u16string& path, runtime::ByteBlock block) override;
    bool SetAttributes(const std::u16string& path, std::uint32_t attributes) override;
    bool MoveFileNoReplace(const std::u16string& from, const std::u16string& to) override;
    bool RemoveFile(const std::u16string& path) override;

private:
    std::uint32_t next_unique_number_ = 0;
};

// The folder that holds the executable, without a trailing backslash; empty
// when the system cannot tell.
std::u16string ExecutableFolder();

// On Windows wchar_t and char16_t are both UTF-16 code units, so texts pass
// between the two unchanged.
static_assert(sizeof(wchar_t) == sizeof(char16_t));
inline const wchar_t* WideText(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }
inline wchar_t* WideText(char16_t* text) { return reinterpret_cast<wchar_t*>(text); }

}  // namespace win32
