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
// The method names differ from the Win32 functions' so that no A/W macro of
// <windows.h> renames them in the files that implement them.
class FileService {
public:
    // The folder that holds the executable, without a trailing backslash.
    virtual std::u16string ProgramFolder() = 0;
    // True for any entry of that name, a folder included.
    virtual bool FileExists(const std::u16string& path) = 0;
    // Creates a new, empty file in `folder` under a name that no other file
    // there has and returns its path; empty when no file could be made.
    virtual std::u16string CreateUniqueFile(const std::u16string& folder) = 0;
    // Creates the file anew; afterwards it holds exactly the block's bytes.
    virtual bool WriteWholeFile(const std::u16string& path, ByteBlock block) = 0;
    // Replaces the file's whole attribute value.
    virtual bool SetAttributes(const std::u16string& path, std::uint32_t attributes) = 0;
    // Renames a file; fails and changes nothing when `to` already exists.
    virtual bool MoveFileNoReplace(const std::u16string& from, const std::u16string& to) = 0;
    virtual bool RemoveFile(const std::u16string& path) = 0;

protected:
    ~FileService() = default;
};

// Arguments of an outside library entry: six plain 32-bit values on the target.
using EntryArguments = std::array<std::uintptr_t, 6>;

class LibraryService {
public:
    // Calls a stdcall entry of a library in the program's folder, named by its
    // file name alone. The library is loaded by its full path at the first
    // call that finds it with that entry and then stays loaded; until then
    // every call tries again. Returns false when no call could be made.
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
