/*
 * Starts a program, finds its windows and modules, waits for it and ends it. Start builds the
 * command line, creates the process suspended, puts it into a job and only then lets it run; the
 * returned Program owns the process and job handles. Window searches list all top-level windows
 * and keep the visible ones with this process id, and WaitForWindow polls that search while
 * watching for an early exit.
 */
#include "driver/program.h"

#include <psapi.h>

#include <algorithm>

#include "driver/windows_query.h"

namespace driver {

namespace {

BOOL CALLBACK CollectWindow(HWND window, LPARAM collected) {
    // The LPARAM carries the caller's vector through EnumWindows; returning TRUE keeps the
    // enumeration going.
    reinterpret_cast<std::vector<HWND>*>(collected)->push_back(window);
    return TRUE;
}

}  // namespace

// Quoted as CommandLineToArgvW and the C runtime read it back (and as Wine
// splits the command line of a Linux program it starts).
std::wstring CommandLineArgument(const std::wstring& argument) {
    // An empty argument needs quotes too, or it would vanish from the command line.
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special only in front of a quote. There the run is doubled and one more
        // escapes the quote, so a\"b becomes "a\\\"b"; before any other character the run is
        // copied as it stands.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

Program Program::Start(const std::wstring& executable, const std::wstring& current_folder,
                       const std::vector<std::wstring>& arguments) {
    std::wstring command_line = CommandLineArgument(executable);
    for (const std::wstring& argument : arguments) command_line += L" " + CommandLineArgument(argument);
    // In a job that ends it when the test's process ends, even when the test
    // is killed for taking too long: no window stays behind for the next test.
    UniqueHandle job(CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job) SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // CreateProcessW may write to the command line, so it gets the string's own mutable buffer.
    // The suspended start keeps the program from running, or starting children, before it is in
    // the job.
    if (!CreateProcessW(executable.c_str(), command_line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                        current_folder.c_str(), &startup, &started))
        throw DriverError("cannot start " + Utf8(executable) + " (error " + std::to_string(GetLastError()) + ")");
    UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);
    if (job) AssignProcessToJobObject(job.get(), process.get());
    ResumeThread(thread.get());
    // The job handle must live as long as the Program, because closing its last handle ends the
    // processes in the job. The thread handle is no longer needed and closes here.
    return Program(std::move(process), std::move(job), started.dwProcessId);
}

Program::~Program() {
    // A moved-from object has no process handle and is skipped. TerminateProcess does not wait for
    // the end, so up to ten seconds are given for the process to be gone.
    if (process_ && Running()) {
        TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), 10000);
    }
}

// A process handle becomes signalled when the process ends, so a zero wait that times out means it
// still runs.
bool Program::Running() const { return WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

std::optional<DWORD> Program::WaitForExit(std::chrono::milliseconds deadline) const {
    if (!WaitUntil([&] { return !Running(); }, "the program to end", deadline)) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

std::vector<HWND> Program::Windows() const {
    std::vector<HWND> all;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> own;
    for (HWND window : all) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == id_ && IsWindowVisible(window)) own.push_back(window);
    }
    return own;
}

std::vector<HWND> Program::Windows(const std::wstring& caption) const {
    std::vector<HWND> windows = Windows();
    std::erase_if(windows, [&](HWND window) { return WindowText(window) != caption; });
    return windows;
}

HWND Program::WaitForWindow(const std::wstring& caption, std::chrono::milliseconds deadline) const {
    // An exit also ends the wait, so a program that dies early is reported at once and not at the
    // deadline. The list is then fetched again to tell the two outcomes apart.
    WaitOrThrow([&] { return !Windows(caption).empty() || !Running(); },
                "a window captioned \"" + Utf8(caption) + "\"", deadline);
    const std::vector<HWND> windows = Windows(caption);
    if (windows.empty()) throw DriverError("the program ended before showing \"" + Utf8(caption) + "\"");
    if (windows.size() > 1)
        throw DriverError(std::to_string(windows.size()) + " windows captioned \"" + Utf8(caption) + "\"");
    return windows.front();
}

std::vector<std::wstring> Program::LoadedModules() const {
    HMODULE modules[512];
    DWORD needed = 0;
    if (!EnumProcessModules(process_.get(), modules, sizeof modules, &needed)) return {};
    std::vector<std::wstring> paths;
    // The needed size covers all modules, even those that did not fit. With 8-byte handles, 4800
    // bytes mean 600 modules, and the loop stops at the 512 stored.
    for (DWORD index = 0; index < std::min<DWORD>(needed / sizeof(HMODULE), std::size(modules)); ++index) {
        wchar_t path[MAX_PATH];
        if (GetModuleFileNameExW(process_.get(), modules[index], path, MAX_PATH)) paths.emplace_back(path);
    }
    return paths;
}

}  // namespace driver
