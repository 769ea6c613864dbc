#include "platform/win32/library_service.h"

#include <cstdint>

#include "platform/win32/file_service.h"

namespace win32 {

namespace {

// The system's message boxes for a missing or broken library are turned off
// for this thread while the guard lives, and the previous mode comes back.
class QuietLoadErrors {
public:
    QuietLoadErrors()
        : changed_(SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous_) != 0) {}
    QuietLoadErrors(const QuietLoadErrors&) = delete;
    QuietLoadErrors& operator=(const QuietLoadErrors&) = delete;
    ~QuietLoadErrors() {
        if (changed_) SetThreadErrorMode(previous_, nullptr);
    }

private:
    DWORD previous_ = 0;
    bool changed_;
};

// Every entry the service calls takes six plain 32-bit values and removes
// them from the stack itself.
using SixValueEntry = std::uint32_t(__stdcall*)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                                std::uint32_t, std::uint32_t);

}  // namespace

LoadedLibrary LoadedLibrary::Load(const std::u16string& path) {
    const QuietLoadErrors quiet;
    // With a full path the system looks nowhere else; the altered search path
    // makes the library's own imports resolve from its folder first.
    return LoadedLibrary(LoadLibraryExW(WideText(path.c_str()), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

LoadedLibrary LoadedLibrary::LoadSystem(const wchar_t* file) {
    return LoadedLibrary(LoadLibraryExW(file, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}

void LoadedLibrary::Pin() const {
    HMODULE pinned = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<const wchar_t*>(module_.get()), &pinned);
}

bool Win32LibraryService::CallEntry(const char16_t* library_file, const char* entry,
                                    const runtime::EntryArguments& arguments) {
    auto library = libraries_.find(library_file);
    if (library == libraries_.end()) {
        const std::u16string folder = ExecutableFolder();
        if (folder.empty()) return false;
        LoadedLibrary loaded = LoadedLibrary::Load(folder + u"\\" + library_file);
        // A library that fails here is freed again, so the next call loads afresh.
        if (!loaded || !loaded.Find<SixValueEntry>(entry)) return false;
        loaded.Pin();
        library = libraries_.emplace(library_file, std::move(loaded)).first;
    }
    const auto function = library->second.Find<SixValueEntry>(entry);
    if (!function) return false;
    function(arguments[0], arguments[1], arguments[2], arguments[3], arguments[4], arguments[5]);
    return true;
}

}  // namespace win32
