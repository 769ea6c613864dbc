#pragma once

// What the benchmark and the endurance tests need beyond the end-to-end
// driver (tests/win32/harness/driver): waits that poll every millisecond, so
// that a wait adds no more than that to a measured time; "shown and painted"
// as one test; clicks posted to the program, which it handles in the order
// they were posted; and counts of what a process holds.

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <functional>

namespace probe {

// Polls `condition` every millisecond until it holds or `timeout` passes.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// Visible, its thread answers, and neither it nor any visible descendant has
// anything left to paint.
bool IsShownAndPainted(HWND window);

// Whether a module of this file name (e.g. L"SkinH_EL.dll") is loaded in the process.
bool HasModule(HANDLE process, const wchar_t* file_name);

// A click on a button, posted as the button's own BM_CLICK.
void PostClick(HWND button);
// A click on page tab `index`, posted as mouse messages to the tab control,
// which then sends its own notifications.
void PostTabClick(HWND tab_control, int index);

// Under Wine, whose GetGuiResources is a stub, GDI objects are counted in
// the process's handle table and USER objects as the process's windows.
struct Resources {
    DWORD gdi_objects = 0;
    DWORD user_objects = 0;
    std::size_t private_bytes = 0;
    std::size_t peak_working_set = 0;
};

Resources Measure(HANDLE process);

// Seconds from the performance counter.
double Now();

// Handles every message waiting for this thread, paints included.
void PumpMessages();

}  // namespace probe
