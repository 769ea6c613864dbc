#pragma once

// The services the program asks of its platform. The Win32 runtime implements
// them over the real system; host tests use a recording fake. Handlers reach
// them through the EventContext they are called with.

#include <array>
#include <cstdint>
#include <string>

#include "byte_block.h"
#include "window_description.h"

namespace runtime {

// An open window, as the runtime knows it. Opaque to the program.
struct WindowInstance {
    std::uintptr_t value = 0;
    friend bool operator==(WindowInstance, WindowInstance) = default;
};

class WindowService {
public:
    // Creates the window from its description and shows it. A description that
    // already has an open window brings that window to the front instead.
    virtual void LoadWindow(const WindowDescription& window, bool modal = false) = 0;
    // Dispatches events until the last of the program's windows has closed.
    virtual void RunMessageLoop() = 0;
    // The browser control's command request (4: reload its page).
    virtual void SendBrowserCommand(WindowInstance window, const char* control, int command) = 0;

protected:
    ~WindowService() = default;
};

class ShellService {
public:
    // Hands a web address (code page 936) to the system's default web browser.
    virtual void OpenInDefaultBrowser(const char* address) = 0;

protected:
    ~ShellService() = default;
};

// Paths are UTF-16 so that any folder name works, whatever the system's code page.
class FileService {
public:
    // The folder that holds the executable, without a trailing backslash.
    virtual std::u16string ProgramFolder() = 0;
    virtual bool FileExists(const std::u16string& path) = 0;
    // Creates the file anew; afterwards it holds exactly the block's bytes.
    virtual bool WriteWholeFile(const std::u16string& path, ByteBlock block) = 0;
    virtual bool SetFileAttributes(const std::u16string& path, std::uint32_t attributes) = 0;

protected:
    ~FileService() = default;
};

// Arguments of an outside library entry: six plain 32-bit values on the target.
using EntryArguments = std::array<std::uintptr_t, 6>;

class LibraryService {
public:
    // Calls a stdcall entry of a library in the program's folder, loading the
    // library at the first call. Returns false when no call could be made.
    virtual bool CallEntry(const char16_t* library_file, const char* entry,
                           const EntryArguments& arguments) = 0;

protected:
    ~LibraryService() = default;
};

struct Services {
    WindowService& windows;
    ShellService& shell;
    FileService& files;
    LibraryService& libraries;
};

// What a bound handler is called with: the services, and the window whose
// control or creation raised the event.
struct EventContext {
    const Services& services;
    WindowInstance window;
};

}  // namespace runtime
