#pragma once

#include "platform/runtime/runtime.h"

namespace win32 {

// Files over the wide Win32 API.
class Win32FileService final : public runtime::FileService {
public:
    std::u16string ProgramFolder() override;
    bool FileExists(const std::u16string& path) override;
    bool WriteWholeFile(const std::u16string& path, runtime::ByteBlock block) override;
    bool SetFileAttributes(const std::u16string& path, std::uint32_t attributes) override;
};

}  // namespace win32
