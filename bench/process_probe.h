#pragma once

// Driving and measuring another GUI process from outside, the way the
// benchmark and the endurance tests both need it: start it, find its windows,
// tell when one is shown and painted, click its controls, and count what it
// holds (GDI and USER objects, private bytes, peak working set).

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace probe {

// A started process, ended (if still running) and released with its owner.
class ChildProcess {
public:
    // Starts `program` with `folder` as its current directory; check running().
    ChildProcess(const std::wstring& program, const std::wstring& folder);
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ~ChildProcess();

    bool running() const;
    HANDLE handle() const { return information_.hProcess; }
    DWORD id() const { return information_.dwProcessId; }

private:
    PROCESS_INFORMATION information_{};
};

// A fresh folder under the temporary folder, removed with its files (hidden
// ones too) when its owner goes.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::wstring& path() const { return path_; }
    // Copies `file` into the folder; returns the copy's path.
    std::wstring Copy(const std::wstring& file) const;

private:
    std::wstring path_;
};

// "/unix/path" as Wine's Z: drive sees it; any other path as it is.
std::wstring WindowsPath(const std::string& path);

// Polls `condition` every millisecond until it holds or `timeout` passes.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// The process's visible top-level window with this caption, or null.
HWND FindWindowOf(DWORD process_id, const wchar_t* caption);
// How many of the process's windows (top-level, visible or not) have this caption.
int CountWindowsOf(DWORD process_id, const wchar_t* caption);
// The child of `parent` of this class and caption, or null.
HWND FindChild(HWND parent, const wchar_t* window_class, const wchar_t* caption);

// Visible, its thread answers, and neither it nor any visible descendant has
// anything left to paint.
bool IsShownAndPainted(HWND window);

// Whether the process has loaded a module of this file name.
bool HasModule(DWORD process_id, const wchar_t* module_name);

// Clicks a button as the button itself would report it.
void ClickButton(HWND button);
// Clicks the tab control's page tab `index`, so that it sends its own notifications.
bool ClickTab(HANDLE process, HWND tab_control, int index);
// Asks the window to close, as its close box would.
void CloseWindowOf(HWND window);

struct Resources {
    DWORD gdi_objects = 0;
    DWORD user_objects = 0;
    std::size_t private_bytes = 0;
    std::size_t peak_working_set = 0;
};

Resources Measure(HANDLE process);

// Seconds from the performance counter.
double Now();

}  // namespace probe
