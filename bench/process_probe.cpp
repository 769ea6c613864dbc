#include "bench/process_probe.h"

#include <commctrl.h>
#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <utility>

namespace probe {

namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// Memory in another process, for messages whose answer is written through a pointer.
class RemoteBuffer {
public:
    RemoteBuffer(HANDLE process, std::size_t size)
        : process_(process), address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE)) {}
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
    ~RemoteBuffer() {
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    }
    void* address() const { return address_; }

private:
    HANDLE process_;
    void* address_;
};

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

bool HasCaption(HWND window, const wchar_t* caption) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return std::wstring_view(text) == caption;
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

ChildProcess::ChildProcess(const std::wstring& program, const std::wstring& folder) {
    std::wstring command_line = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &information_)) {
        information_ = {};
    }
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : information_(std::exchange(other.information_, {})) {}

ChildProcess::~ChildProcess() {
    if (!information_.hProcess) return;
    if (running()) {
        TerminateProcess(information_.hProcess, 1);
        WaitForSingleObject(information_.hProcess, 10000);
    }
    CloseHandle(information_.hThread);
    CloseHandle(information_.hProcess);
}

bool ChildProcess::running() const {
    return information_.hProcess && WaitForSingleObject(information_.hProcess, 0) == WAIT_TIMEOUT;
}

ScratchFolder::ScratchFolder() {
    wchar_t temporary[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temporary);
    LARGE_INTEGER stamp;
    QueryPerformanceCounter(&stamp);
    for (unsigned attempt = 0;; ++attempt) {
        path_ = std::wstring(temporary) + L"zorvane-probe-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(stamp.QuadPart + attempt);
        if (CreateDirectoryW(path_.c_str(), nullptr)) return;
    }
}

ScratchFolder::~ScratchFolder() {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path_ + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            const std::wstring file = path_ + L"\\" + found.cFileName;
            SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(file.c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(path_.c_str());
}

std::wstring ScratchFolder::Copy(const std::wstring& file) const {
    const std::size_t slash = file.find_last_of(L"\\/");
    const std::wstring copy = path_ + L"\\" + (slash == std::wstring::npos ? file : file.substr(slash + 1));
    CopyFileW(file.c_str(), copy.c_str(), FALSE);
    return copy;
}

std::wstring WindowsPath(const std::string& path) {
    std::wstring wide(path.begin(), path.end());
    if (wide.empty() || wide.front() != L'/') return wide;
    std::ranges::replace(wide, L'/', L'\\');
    return L"Z:" + wide;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

HWND FindWindowOf(DWORD process_id, const wchar_t* caption) {
    for (HWND window : TopLevelWindowsOf(process_id)) {
        if (IsWindowVisible(window) && HasCaption(window, caption)) return window;
    }
    return nullptr;
}

int CountWindowsOf(DWORD process_id, const wchar_t* caption) {
    return static_cast<int>(std::ranges::count_if(TopLevelWindowsOf(process_id),
                                                  [&](HWND window) { return HasCaption(window, caption); }));
}

HWND FindChild(HWND parent, const wchar_t* window_class, const wchar_t* caption) {
    return FindWindowExW(parent, nullptr, window_class, caption);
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

bool HasModule(DWORD process_id, const wchar_t* module_name) {
    const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process_id));
    if (snapshot.get() == INVALID_HANDLE_VALUE) return false;
    MODULEENTRY32W module{};
    module.dwSize = sizeof module;
    for (BOOL more = Module32FirstW(snapshot.get(), &module); more; more = Module32NextW(snapshot.get(), &module)) {
        if (lstrcmpiW(module.szModule, module_name) == 0) return true;
    }
    return false;
}

void ClickButton(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

bool ClickTab(HANDLE process, HWND tab_control, int index) {
    const RemoteBuffer remote(process, sizeof(RECT));
    if (!remote.address()) return false;
    DWORD_PTR found = 0;
    if (!SendMessageTimeoutW(tab_control, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(remote.address()),
                             SMTO_NORMAL, 5000, &found) ||
        !found) {
        return false;
    }
    RECT tab{};
    if (!ReadProcessMemory(process, remote.address(), &tab, sizeof tab, nullptr)) return false;
    const LPARAM centre = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    PostMessageW(tab_control, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    PostMessageW(tab_control, WM_LBUTTONUP, 0, centre);
    return true;
}

void CloseWindowOf(HWND window) { PostMessageW(window, WM_CLOSE, 0, 0); }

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
        // Windows reports private bytes in both fields; Wine fills in only
        // the commit charge (PagefileUsage) and leaves PrivateUsage 0.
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

}  // namespace probe
