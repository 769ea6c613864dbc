/*
 * Copies the running test executable into another folder and runs such a copy as a child process,
 * giving back its exit code. A PATH for the child is set in this process first and inherited at
 * creation, then put back when the run is over.
 */
#include "child_process.h"

#include <vector>

#include "test_files.h"

namespace skin_services_test {

namespace {

std::wstring ThisProgram() {
    std::vector<wchar_t> path(32768);
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // The length leaves out the terminator, so the string ends with the path's last character.
    return {path.data(), length};
}

// Sets an environment variable for as long as the guard lives.
class ScopedVariable {
public:
    ScopedVariable(const wchar_t* name, const std::wstring& value) : name_(name) {
        std::vector<wchar_t> old(32768);
        const DWORD length = GetEnvironmentVariableW(name, old.data(), static_cast<DWORD>(old.size()));
        // Length 0 means there is nothing to restore, and the destructor then removes the
        // variable.
        had_ = length > 0;
        old_.assign(old.data(), length);
        SetEnvironmentVariableW(name, value.c_str());
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable() { SetEnvironmentVariableW(name_, had_ ? old_.c_str() : nullptr); }

private:
    const wchar_t* name_;
    bool had_ = false;
    std::wstring old_;
};

}  // namespace

std::wstring CopyThisProgramInto(const std::wstring& folder) {
    const std::wstring copy = folder + L"\\skin_services_tests.exe";
    CopyFileW(ThisProgram().c_str(), copy.c_str(), TRUE);
    return copy;
}

std::optional<unsigned long> RunToEnd(const ChildRun& run) {
    // Declared outside the condition so that the changed PATH is still in force when
    // CreateProcessW hands the environment on.
    std::optional<ScopedVariable> path;
    if (!run.path_variable.empty()) path.emplace(L"PATH", run.path_variable);
    // The quotes keep a program path with spaces as one argument. CreateProcessW may write to the
    // command line, hence a string of its own.
    std::wstring command_line = L"\"" + run.program + L"\" " + run.arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(run.program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        run.current_directory.empty() ? nullptr : run.current_directory.c_str(), &startup,
                        &process)) {
        return std::nullopt;
    }
    const UniqueKernelHandle thread(process.hThread);
    const UniqueKernelHandle child(process.hProcess);
    if (WaitForSingleObject(child.get(), 60'000) != WAIT_OBJECT_0) {
        TerminateProcess(child.get(), 1);
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(child.get(), &code);
    return code;
}

}  // namespace skin_services_test
