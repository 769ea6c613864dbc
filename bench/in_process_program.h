#pragma once

// The program's own windows in this process, on the real Win32 runtime, and
// the skin engine loaded by hand, for measuring and soaking the engine's call
// on real windows. MainWindow opens without its created event, so the caller
// attaches skins itself.

#include <windows.h>

#include <string>

#include "app/windows.h"
#include "bench/process_probe.h"
#include "platform/win32/com.h"
#include "platform/win32/file_service.h"
#include "platform/win32/library_service.h"
#include "platform/win32/win32_runtime.h"

namespace probe {

using AttachRes = int(__stdcall*)(const unsigned char* skin, int count, const char* text, int, int, int);

class InProcessProgram {
public:
    InProcessProgram() : runtime_(GetModuleHandleW(nullptr), files_, libraries_) {}

    void Open(const runtime::WindowDescription& window) {
        runtime::WindowDescription without_skin = window;
        without_skin.on_created = nullptr;
        runtime_.LoadWindow(without_skin, false);
        PumpMessages();
    }

    // The engine's entry from the library at `windows_path`, kept loaded for
    // the process; null when the library or the entry is missing.
    static AttachRes LoadEngine(const std::wstring& windows_path) {
        const auto library = win32::LoadedLibrary::Load(std::u16string(windows_path.begin(), windows_path.end()));
        const auto attach = library ? library.Find<AttachRes>("SkinH_AttachRes") : nullptr;
        if (attach) library.Pin();
        return attach;
    }

private:
    const win32::OleSession ole_;
    win32::Win32FileService files_;
    win32::Win32LibraryService libraries_;
    win32::Win32Runtime runtime_;
};

}  // namespace probe
