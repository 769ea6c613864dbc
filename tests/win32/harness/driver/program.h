#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "driver/handles.h"
#include "driver/wait.h"

namespace driver {

// One argument as it must stand on a command line to be read back unchanged.
std::wstring CommandLineArgument(const std::wstring& argument);

// A started program. Ending the object ends the program if it still runs, so
// that a failed test leaves no window behind for the next one.
class Program {
public:
    // Starts `executable` in `current_folder` with the given arguments.
    static Program Start(const std::wstring& executable, const std::wstring& current_folder,
                         const std::vector<std::wstring>& arguments = {});

    Program(Program&&) = default;
    Program& operator=(Program&&) = default;
    ~Program();

    DWORD id() const { return id_; }
    HANDLE handle() const { return process_.get(); }
    bool Running() const;

    // Its exit code once it has ended, or nothing when it still runs at the deadline.
    std::optional<DWORD> WaitForExit(std::chrono::milliseconds deadline = kDeadline) const;

    // Its visible top-level windows, optionally only those with this caption.
    std::vector<HWND> Windows() const;
    std::vector<HWND> Windows(const std::wstring& caption) const;

    // Waits for exactly one visible top-level window with this caption; throws
    // when there is none at the deadline or there are several.
    HWND WaitForWindow(const std::wstring& caption, std::chrono::milliseconds deadline = kDeadline) const;

    // The full paths of the modules loaded in the program.
    std::vector<std::wstring> LoadedModules() const;

private:
    Program(UniqueHandle process, UniqueHandle job, DWORD id)
        : process_(std::move(process)), job_(std::move(job)), id_(id) {}

    UniqueHandle process_;
    UniqueHandle job_;
    DWORD id_ = 0;
};

}  // namespace driver
