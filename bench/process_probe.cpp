#include "bench/process_probe.h"

#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

#include "driver/tab_control.h"

namespace probe {

namespace {

DWORD ProcessOf(HWND window) {
    DWORD process_id = 0;
    GetWindowThreadProcessId(window, &process_id);
    return process_id;
}

struct WindowSearch {
    DWORD process_id;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindowOfProcess(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<WindowSearch*>(parameter);
    if (ProcessOf(window) == search.process_id) search.found.push_back(window);
    return TRUE;
}

std::vector<HWND> TopLevelWindowsOf(DWORD process_id) {
    WindowSearch search{process_id, {}};
    EnumWindows(CollectWindowOfProcess, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK CountWindow(HWND, LPARAM parameter) {
    ++*reinterpret_cast<DWORD*>(parameter);
    return TRUE;
}

DWORD CountWithDescendants(HWND window) {
    DWORD count = 1;
    EnumChildWindows(window, CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Every window of the process: top-level ones, their descendants, and the
// message-only windows that COM and the browser control make.
DWORD WindowCount(DWORD process_id) {
    DWORD count = 0;
    for (HWND window : TopLevelWindowsOf(process_id)) count += CountWithDescendants(window);
    for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
         window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) {
        if (ProcessOf(window) == process_id) count += CountWithDescendants(window);
    }
    return count;
}

// Wine keeps each process's GDI objects in a table that the process's PEB
// points to (GdiSharedHandleTable, offset 0x94 of a 32-bit PEB): 65,536
// entries of 24 bytes, the object's type in byte 14 and 0 for a free entry.
// Wine's GetGuiResources is a stub that answers 0, so the table is counted.
DWORD WineGdiObjectCount(HANDLE process) {
    constexpr std::size_t kPebTableField = 0x94;
    constexpr std::size_t kEntries = 0x10000;
    constexpr std::size_t kEntrySize = 24;
    constexpr std::size_t kTypeOffset = 14;
    constexpr std::size_t kEntriesPerRead = 4096;
    PROCESS_BASIC_INFORMATION basic{};
    ULONG length = 0;
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic, &length) != 0) return 0;
    std::uint32_t table = 0;
    if (!ReadProcessMemory(process, reinterpret_cast<const BYTE*>(basic.PebBaseAddress) + kPebTableField, &table,
                           sizeof table, nullptr) ||
        table == 0) {
        return 0;
    }
    std::vector<BYTE> entries(kEntriesPerRead * kEntrySize);
    DWORD count = 0;
    for (std::size_t first = 0; first < kEntries; first += kEntriesPerRead) {
        const auto address = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(table) + first * kEntrySize);
        if (!ReadProcessMemory(process, address, entries.data(), entries.size(), nullptr)) continue;
        for (std::size_t entry = 0; entry < kEntriesPerRead; ++entry) {
            if (entries[entry * kEntrySize + kTypeOffset] != 0) ++count;
        }
    }
    return count;
}

BOOL CALLBACK NoteUnpaintedChild(HWND child, LPARAM parameter) {
    if (!IsWindowVisible(child) || !GetUpdateRect(child, nullptr, FALSE)) return TRUE;
    *reinterpret_cast<bool*>(parameter) = false;
    return FALSE;
}

}  // namespace

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool IsShownAndPainted(HWND window) {
    if (!IsWindow(window) || !IsWindowVisible(window)) return false;
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer)) return false;
    if (GetUpdateRect(window, nullptr, FALSE)) return false;
    bool painted = true;
    EnumChildWindows(window, NoteUnpaintedChild, reinterpret_cast<LPARAM>(&painted));
    return painted;
}

bool HasModule(HANDLE process, const wchar_t* file_name) {
    HMODULE modules[512];
    DWORD needed = 0;
    if (!EnumProcessModules(process, modules, sizeof modules, &needed)) return false;
    const DWORD count = std::min<DWORD>(needed / sizeof(HMODULE), std::size(modules));
    for (DWORD index = 0; index < count; ++index) {
        wchar_t name[MAX_PATH];
        if (GetModuleBaseNameW(process, modules[index], name, MAX_PATH) && lstrcmpiW(name, file_name) == 0) return true;
    }
    return false;
}

void PostClick(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

void PostTabClick(HWND tab_control, int index) {
    const RECT tab = driver::TabItemRect(tab_control, index);
    const LPARAM centre = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    PostMessageW(tab_control, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    PostMessageW(tab_control, WM_LBUTTONUP, 0, centre);
}

Resources Measure(HANDLE process) {
    Resources resources;
    resources.gdi_objects = GetGuiResources(process, GR_GDIOBJECTS);
    if (resources.gdi_objects != 0) {
        resources.user_objects = GetGuiResources(process, GR_USEROBJECTS);
    } else {
        // Wine: the GDI table itself, and the process's windows, which are
        // the USER objects a window runtime makes and could leak.
        resources.gdi_objects = WineGdiObjectCount(process);
        resources.user_objects = WindowCount(GetProcessId(process));
    }
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
        // Windows reports private bytes in both fields. Wine leaves
        // PrivateUsage 0 and gives in PagefileUsage the private memory the
        // process has written to, which is what a leak of copies shows in.
        resources.private_bytes = std::max(memory.PrivateUsage, memory.PagefileUsage);
        resources.peak_working_set = memory.PeakWorkingSetSize;
    }
    return resources;
}

double Now() {
    LARGE_INTEGER counter;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace probe
