#pragma once

#include "platform/runtime/runtime.h"

namespace win32 {

// Outside libraries, loaded lazily by full path from the program's folder and
// kept loaded until the process ends.
class Win32LibraryService final : public runtime::LibraryService {
public:
    bool CallEntry(const char16_t* library_file, const char* entry,
                   const runtime::EntryArguments& arguments) override;
};

}  // namespace win32
