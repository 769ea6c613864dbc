#pragma once

#include <map>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/win32/handles.h"
#include "platform/win32/win32.h"

namespace win32 {

// A library loaded by this process, freed when its owner goes (unless pinned).
class LoadedLibrary {
public:
    LoadedLibrary() = default;

    // Loads the library at exactly this full path, never from anywhere the
    // system's search would look, and without the system's error boxes for a
    // file that is missing or no loadable library. Empty when it failed.
    static LoadedLibrary Load(const std::u16string& path);
    // A library of the system, from the system's folder only (or where the
    // program's manifest redirects it).
    static LoadedLibrary LoadSystem(const wchar_t* file);

    explicit operator bool() const { return static_cast<bool>(module_); }

    // The named entry as the function type the caller knows it to have; null
    // when the library has no such entry.
    template <typename Function>
    Function Find(const char* entry) const {
        // GetProcAddress gives every entry one type: the cast to the real one
        // is made here alone, through the generic function type GCC accepts.
        // (Without a library it would look in the executable.)
        if (!module_) return nullptr;
        return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module_.get(), entry)));
    }

    // Keeps the library loaded until the process ends, whoever frees it:
    // a library that hooks or subclasses windows must never go while they live.
    void Pin() const;

private:
    static void Free(HMODULE module) { FreeLibrary(module); }
    explicit LoadedLibrary(HMODULE module) : module_(module) {}

    UniqueHandle<HMODULE, Free> module_;
};

// Outside libraries, loaded lazily by full path from the program's folder and
// kept loaded until the process ends.
class Win32LibraryService final : public runtime::LibraryService {
public:
    bool CallEntry(const char16_t* library_file, const char* entry,
                   const runtime::EntryArguments& arguments) override;

private:
    std::map<std::u16string, LoadedLibrary> libraries_;  // by file name, once one of their entries was found
};

}  // namespace win32
