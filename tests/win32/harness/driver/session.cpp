/*
 * Links the tests, which run as Windows programs, with the Linux system beneath them: it
 * translates paths, runs Linux commands and reads the session's record files. RunHostCommand
 * passes a result path to a script, polls for the status file at that path and then collects the
 * output beside it. StoredDosAttributes and SaveScreenshot are built on it, and RecordFile
 * compares a log with its size at an earlier moment.
 */
#include "driver/session.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

#include "driver/files.h"
#include "driver/handles.h"
#include "driver/program.h"
#include "driver/wait.h"

namespace driver {

namespace {

// The tools folder beside this harness, known when the tests are built.
const wchar_t kToolsFolder[] = L"" ZORVANE_TEST_TOOLS_DIR;

// A missing file reads as empty, so a log nobody has written to yet simply has no lines.
std::string ReadWhole(const std::wstring& path) { return ReadBytesIfPresent(path).value_or(std::string()); }

}  // namespace

// Expects an absolute path: /tmp/a becomes Z:\tmp\a.
std::wstring WindowsPath(const std::wstring& linux_path) {
    std::wstring path = L"Z:" + linux_path;
    for (wchar_t& c : path) {
        if (c == L'/') c = L'\\';
    }
    return path;
}

std::wstring LinuxPath(const std::wstring& windows_path) {
    // Paths on other drives are refused, because dropping the drive letter gives the Linux name
    // only for Z:.
    if (windows_path.size() < 2 || (windows_path[0] != L'Z' && windows_path[0] != L'z') || windows_path[1] != L':')
        throw DriverError("not a path on drive Z: " + Utf8(windows_path));
    std::wstring path = windows_path.substr(2);
    for (wchar_t& c : path) {
        if (c == L'\\') c = L'/';
    }
    return path;
}

std::wstring SessionFolder() {
    wchar_t value[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"ZORVANE_WINE_STATE", value, MAX_PATH);
    // On success the length leaves out the terminator and is below MAX_PATH. When the buffer is
    // too small the call returns the size needed, so an overlong value ends here too.
    if (length == 0 || length >= MAX_PATH)
        throw DriverError("ZORVANE_WINE_STATE is not set: run the test through tests/win32/harness/wine_session.sh");
    return WindowsPath(value);
}

HostResult RunHostCommand(const std::vector<std::wstring>& arguments) {
    static std::atomic<int> counter{0};
    const std::wstring folder = SessionFolder() + L"\\host-commands";
    CreateDirectoryW(folder.c_str(), nullptr);
    // Process id and counter keep the results of different test processes and calls apart, as in
    // 812-0 and 812-1.
    const std::wstring result = folder + L"\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                std::to_wstring(counter++);
    const std::wstring script = WindowsPath(kToolsFolder) + L"\\host_command.sh";

    // The script and its result path go on the command line under their Linux names, while
    // CreateProcessW below needs the script's Windows name. Other arguments are passed as given,
    // so callers translate paths themselves.
    std::wstring command_line = CommandLineArgument(LinuxPath(script)) + L" " + CommandLineArgument(LinuxPath(result));
    for (const std::wstring& argument : arguments) command_line += L" " + CommandLineArgument(argument);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(script.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started))
        throw DriverError("cannot start the Linux command " + Utf8(command_line));
    // Wine hands back no handles for a Linux program; close them should it ever do so.
    UniqueHandle process(started.hProcess);
    UniqueHandle thread(started.hThread);

    const std::wstring status_file = result + L".status";
    // The status file is the sign that the command has ended, so the output files are read only
    // after it appears.
    WaitOrThrow([&] { return FileExists(status_file); }, "the Linux command " + Utf8(command_line) + " to end");
    HostResult outcome;
    outcome.status = std::stoi(ReadWhole(status_file));
    outcome.out = ReadWhole(result + L".out");
    outcome.err = ReadWhole(result + L".err");
    for (const wchar_t* suffix : {L".status", L".out", L".err"}) DeleteFileW((result + suffix).c_str());
    return outcome;
}

std::string StoredDosAttributes(const std::wstring& path) {
    const HostResult read =
        RunHostCommand({L"getfattr", L"--absolute-names", L"--only-values", L"-n", L"user.DOSATTRIB", LinuxPath(path)});
    // A failing getfattr, as for a file without the attribute, gives an empty string.
    return read.status == 0 ? read.out : std::string();
}

void SaveScreenshot(const std::wstring& name) {
    wchar_t folder[MAX_PATH];
    // Resolves the ".." so that the Linux command gets a direct path.
    GetFullPathNameW((SessionFolder() + L"\\..\\screenshots").c_str(), MAX_PATH, folder, nullptr);
    CreateDirectoryW(folder, nullptr);
    const std::wstring file = std::wstring(folder) + L"\\" + name + L".png";
    const HostResult saved = RunHostCommand({L"import", L"-window", L"root", LinuxPath(file)});
    // Marks the test as failed but lets it go on.
    if (saved.status != 0) ADD_FAILURE() << "screenshot " << Utf8(file) << " failed: " << saved.err;
}

// The size at construction is the starting mark, so make the object before the action whose lines
// are wanted. start_ is computed from path_, which must stay declared first.
RecordFile::RecordFile(std::wstring path) : path_(std::move(path)), start_(ReadWhole(path_).size()) {}

RecordFile RecordFile::ProxyRequests() { return RecordFile(SessionFolder() + L"\\proxy.log"); }

RecordFile RecordFile::BrowserAddresses() { return RecordFile(SessionFolder() + L"\\browser.log"); }

std::vector<std::string> RecordFile::NewLines() const {
    const std::string text = ReadWhole(path_);
    std::vector<std::string> lines;
    // The mark never moves, so each call returns all lines since construction. A file that has
    // become shorter gives none. With the mark at 2, "a\nb\nc" gives just "b".
    std::size_t begin = std::min(start_, text.size());
    // Only whole lines: a writer may be half-way through the last one.
    for (std::size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1)
        lines.push_back(text.substr(begin, end - begin));
    return lines;
}

}  // namespace driver
