/*
 * Runs in the child process: it calls the skin library through the library service, then looks at
 * the module the process has loaded and asks the probe's own exports what reached them. The
 * findings are gathered in a LibraryReport and packed into the exit code, which the parent test
 * unpacks again.
 */
#include "library_scenarios.h"

#include <cstdint>
#include <memory>

#include "platform/win32/file_service.h"
#include "platform/win32/library_service.h"
#include "test_files.h"

namespace skin_services_test {

unsigned long LibraryReport::Packed() const {
    // The eight flags take bits 0 to 7 and the call count starts at bit 8. One good call with all
    // flags but stayed_loaded gives 127 + 256 = 383. Unpacked has to mirror any change here.
    return called | first_call_made << 1 | skin_library_loaded << 2 | loaded_from_program_folder << 3 |
           arguments_as_passed << 4 | quiet_during_load << 5 | error_mode_restored << 6 |
           stayed_loaded << 7 | probe_calls << 8;
}

LibraryReport LibraryReport::Unpacked(unsigned long code) {
    return {(code & 1) != 0,  (code & 2) != 0,  (code & 4) != 0,  (code & 8) != 0,   (code & 16) != 0,
            (code & 32) != 0, (code & 64) != 0, (code & 128) != 0, static_cast<unsigned>(code >> 8)};
}

void PrintTo(const LibraryReport& r, std::ostream* out) {
    *out << "{called " << r.called << ", first call made " << r.first_call_made << ", loaded "
         << r.skin_library_loaded << ", from the program's folder " << r.loaded_from_program_folder
         << ", arguments as passed " << r.arguments_as_passed << ", quiet during load " << r.quiet_during_load
         << ", error mode restored " << r.error_mode_restored << ", stayed loaded " << r.stayed_loaded
         << ", probe calls " << r.probe_calls << "}";
}

namespace {

// The six values all differ, so swapped or shifted arguments are noticed.
constexpr runtime::EntryArguments kArguments = {0x11111111, 0x22222222, 0x33333333, 0, 0x55555555, 6};

// Fills in what can be seen of the library after the calls.
void Observe(LibraryReport& report) {
    // Finds a module that is already loaded, from whatever folder, and loads nothing itself; the
    // path is compared below.
    const HMODULE module = GetModuleHandleW(L"SkinH_EL.dll");
    report.skin_library_loaded = module != nullptr;
    if (!module) return;
    wchar_t path[32768];
    const DWORD length = GetModuleFileNameW(module, path, 32768);
    const std::wstring expected = Wide(win32::ExecutableFolder()) + L"\\SkinH_EL.dll";
    report.loaded_from_program_folder = lstrcmpiW(std::wstring(path, length).c_str(), expected.c_str()) == 0;
    const auto probe = [module](const char* name) {
        return reinterpret_cast<std::uint32_t (*)(int)>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
    };
    // A library without the probe's exports leaves the remaining fields at their defaults.
    if (!probe("ProbeCalls")) return;
    report.probe_calls = probe("ProbeCalls")(0);
    report.quiet_during_load = (probe("ProbeErrorModeAtLoad")(0) & SEM_FAILCRITICALERRORS) != 0;
    report.arguments_as_passed = true;
    for (int i = 0; i < 6; ++i) report.arguments_as_passed &= probe("ProbeArgument")(i) == kArguments[i];
}

bool CallAttach(win32::Win32LibraryService& service) {
    return service.CallEntry(u"SkinH_EL.dll", "SkinH_AttachRes", kArguments);
}

}  // namespace

int RunScenario(const std::wstring& scenario, const std::wstring& argument) {
    if (scenario == L"folder") {
        const std::u16string folder = win32::Win32FileService().ProgramFolder();
        // Writes the raw UTF-16 units, two bytes each, without a terminator.
        WriteAll(argument, {reinterpret_cast<const std::uint8_t*>(folder.data()),
                            reinterpret_cast<const std::uint8_t*>(folder.data() + folder.size())});
        return 0;
    }
    // Starts from a known mode of 0, so that a flag seen during the load came from the service and
    // a leftover one shows at the end.
    SetThreadErrorMode(0, nullptr);
    LibraryReport report;
    if (scenario == L"call") {
        win32::Win32LibraryService service;
        report.first_call_made = report.called = CallAttach(service);
    } else if (scenario == L"retry") {
        win32::Win32LibraryService service;
        report.first_call_made = CallAttach(service);
        // The library arrives between the two calls, so the first finds none in the program's
        // folder.
        CopyFileW(argument.c_str(), (Wide(win32::ExecutableFolder()) + L"\\SkinH_EL.dll").c_str(), TRUE);
        report.called = CallAttach(service);
    } else if (scenario == L"two-services") {
        // The temporary service is destroyed at the end of this statement, so the next line sees
        // what is left without it.
        report.first_call_made = CallAttach(*std::make_unique<win32::Win32LibraryService>());
        report.stayed_loaded = GetModuleHandleW(L"SkinH_EL.dll") != nullptr;
        win32::Win32LibraryService second;
        report.called = CallAttach(second);
    }
    // Read before Observe calls into the library.
    report.error_mode_restored = GetThreadErrorMode() == 0;
    Observe(report);
    return static_cast<int>(report.Packed());
}

}  // namespace skin_services_test
