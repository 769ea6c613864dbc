// The Win32 file and library services against the real system. Scenarios
// that need a program folder of their own run a copy of this program there
// ("--child <scenario>"), which reports what it saw through its exit code.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "child_process.h"
#include "platform/win32/file_service.h"
#include "platform/win32/library_service.h"
#include "temporary_folder.h"

namespace {

using skin_services_test::ChildRun;
using skin_services_test::CopyThisProgramInto;
using skin_services_test::RunToEnd;
using skin_services_test::TemporaryFolder;

constexpr wchar_t kUnusualName[] = L"Зорвейн 게임 🎮";  // none of it is in code page 936
constexpr runtime::EntryArguments kArguments = {0x11111111, 0x22222222, 0x33333333, 0, 0x55555555, 6};

std::u16string U16(const std::wstring& text) { return {reinterpret_cast<const char16_t*>(text.data()), text.size()}; }
std::wstring Wide(const std::u16string& text) { return win32::WideText(text.c_str()); }

void CloseKernelHandle(HANDLE handle) { CloseHandle(handle); }
using UniqueKernelHandle = win32::UniqueHandle<HANDLE, CloseKernelHandle>;

UniqueKernelHandle Open(const std::wstring& path, DWORD access, DWORD disposition) {
    const HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition, 0, nullptr);
    return UniqueKernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

std::vector<std::uint8_t> ReadAll(const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    if (const UniqueKernelHandle file = Open(path, GENERIC_READ, OPEN_EXISTING)) {
        std::uint8_t chunk[4096];
        DWORD read = 0;
        while (ReadFile(file.get(), chunk, sizeof chunk, &read, nullptr) && read > 0) {
            bytes.insert(bytes.end(), chunk, chunk + read);
        }
    }
    return bytes;
}

void WriteAll(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
    const UniqueKernelHandle file = Open(path, GENERIC_WRITE, CREATE_ALWAYS);
    DWORD written = 0;
    WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::vector<std::uint8_t> Pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + i / 251);
    return bytes;
}

runtime::ByteBlock Block(const std::vector<std::uint8_t>& bytes) {
    return {bytes.data(), static_cast<std::uint32_t>(bytes.size())};
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// ---------------------------------------------------------------------------
// Stored attributes. Wine keeps hidden and system in the file's
// user.DOSATTRIB extended attribute and read-only in the Unix permissions, and
// reports the archive bit on top for every file; so the extended attribute is
// read from the Unix side. On Windows the system reports the value as it is.

template <typename Function>
Function WineFunction(const char* name) {
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name);
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

std::string UnixPath(const std::wstring& path) {
    using ToUnix = char*(__cdecl*)(const wchar_t*);
    char* unix_path = WineFunction<ToUnix>("wine_get_unix_file_name")(path.c_str());
    std::string result = unix_path ? unix_path : "";
    HeapFree(GetProcessHeap(), 0, unix_path);
    return result;
}

std::optional<std::uint32_t> StoredAttributes(const std::wstring& path) {
    if (!WineFunction<void (*)()>("wine_get_unix_file_name")) return GetFileAttributesW(path.c_str());
    // Wine starts Unix programs but cannot wait for them: the value arrives
    // in a file that appears whole, by rename, once getfattr is done.
    const TemporaryFolder out;
    const std::string value_file = UnixPath(out / L"value");
    const std::string script = "getfattr --absolute-names --only-values -n user.DOSATTRIB -- '" + UnixPath(path) + "' > '" +
                               value_file + ".part'; mv '" + value_file + ".part' '" + value_file + "'";
    std::wstring command_line = L"/bin/sh -c \"" + std::wstring(script.begin(), script.end()) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return std::nullopt;
    }
    const UniqueKernelHandle thread(process.hThread), child(process.hProcess);
    for (const DWORD deadline = GetTickCount() + 20'000; !Exists(out / L"value");) {
        if (static_cast<LONG>(GetTickCount() - deadline) > 0) return std::nullopt;
        Sleep(20);
    }
    const std::vector<std::uint8_t> text = ReadAll(out / L"value");
    const std::uint32_t read_only = GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY;
    return std::strtoul(std::string(text.begin(), text.end()).c_str(), nullptr, 0) | read_only;
}

// ---------------------------------------------------------------------------
// What a child saw of the library service, packed into its exit code.

struct LibraryReport {
    bool called = false;               // the last CallEntry made its call
    bool first_call_made = false;      // the scenario's first CallEntry made its call
    bool skin_library_loaded = false;  // a module named SkinH_EL.dll is loaded
    bool loaded_from_program_folder = false;
    bool arguments_as_passed = false;
    bool quiet_during_load = false;    // no error boxes while the library was loaded
    bool error_mode_restored = false;
    bool stayed_loaded = false;        // still loaded after its service went
    unsigned probe_calls = 0;

    unsigned long Packed() const {
        return called | first_call_made << 1 | skin_library_loaded << 2 | loaded_from_program_folder << 3 |
               arguments_as_passed << 4 | quiet_during_load << 5 | error_mode_restored << 6 |
               stayed_loaded << 7 | probe_calls << 8;
    }
    static LibraryReport Unpacked(unsigned long code) {
        return {(code & 1) != 0,  (code & 2) != 0,  (code & 4) != 0,  (code & 8) != 0,   (code & 16) != 0,
                (code & 32) != 0, (code & 64) != 0, (code & 128) != 0, static_cast<unsigned>(code >> 8)};
    }
    friend bool operator==(const LibraryReport&, const LibraryReport&) = default;
    friend void PrintTo(const LibraryReport& r, std::ostream* out) {
        *out << "{called " << r.called << ", first call made " << r.first_call_made << ", loaded "
             << r.skin_library_loaded << ", from the program's folder " << r.loaded_from_program_folder
             << ", arguments as passed " << r.arguments_as_passed << ", quiet during load " << r.quiet_during_load
             << ", error mode restored " << r.error_mode_restored << ", stayed loaded " << r.stayed_loaded
             << ", probe calls " << r.probe_calls << "}";
    }
};

void Observe(LibraryReport& report) {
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
    if (!probe("ProbeCalls")) return;
    report.probe_calls = probe("ProbeCalls")(0);
    report.quiet_during_load = (probe("ProbeErrorModeAtLoad")(0) & SEM_FAILCRITICALERRORS) != 0;
    report.arguments_as_passed = true;
    for (int i = 0; i < 6; ++i) report.arguments_as_passed &= probe("ProbeArgument")(i) == kArguments[i];
}

bool CallAttach(win32::Win32LibraryService& service) {
    return service.CallEntry(u"SkinH_EL.dll", "SkinH_AttachRes", kArguments);
}

// The child's side. Scenarios: "call"; "retry <library>": a call, then the
// library is put in place and called again; "two-services": a call through
// one service that then goes, and one through another.
int RunScenario(const std::wstring& scenario, const std::wstring& argument) {
    if (scenario == L"folder") {
        const std::u16string folder = win32::Win32FileService().ProgramFolder();
        WriteAll(argument, {reinterpret_cast<const std::uint8_t*>(folder.data()),
                            reinterpret_cast<const std::uint8_t*>(folder.data() + folder.size())});
        return 0;
    }
    SetThreadErrorMode(0, nullptr);
    LibraryReport report;
    if (scenario == L"call") {
        win32::Win32LibraryService service;
        report.first_call_made = report.called = CallAttach(service);
    } else if (scenario == L"retry") {
        win32::Win32LibraryService service;
        report.first_call_made = CallAttach(service);
        CopyFileW(argument.c_str(), (Wide(win32::ExecutableFolder()) + L"\\SkinH_EL.dll").c_str(), TRUE);
        report.called = CallAttach(service);
    } else if (scenario == L"two-services") {
        report.first_call_made = CallAttach(*std::make_unique<win32::Win32LibraryService>());
        report.stayed_loaded = GetModuleHandleW(L"SkinH_EL.dll") != nullptr;
        win32::Win32LibraryService second;
        report.called = CallAttach(second);
    }
    report.error_mode_restored = GetThreadErrorMode() == 0;
    Observe(report);
    return static_cast<int>(report.Packed());
}

// ---------------------------------------------------------------------------
// The parent's side.

std::wstring BesideThisProgram(const wchar_t* name) { return Wide(win32::ExecutableFolder()) + L"\\" + name; }

// A program folder holding a copy of this program and, when given, `library` as SkinH_EL.dll.
struct ProgramFolder {
    explicit ProgramFolder(const std::vector<std::uint8_t>& library = {}) : program(CopyThisProgramInto(folder.path())) {
        if (!library.empty()) WriteAll(folder / L"SkinH_EL.dll", library);
    }
    TemporaryFolder folder{L"program"};
    std::wstring program;
};

std::optional<LibraryReport> RunLibraryScenario(const ProgramFolder& program, const std::wstring& arguments,
                                                const std::wstring& current_directory = {},
                                                const std::wstring& path_variable = {}) {
    const auto code = RunToEnd({program.program, L"--child " + arguments, current_directory, path_variable});
    if (!code) return std::nullopt;
    return LibraryReport::Unpacked(*code);
}

const std::vector<std::uint8_t>& ProbeLibrary() {
    static const std::vector<std::uint8_t> bytes = ReadAll(BesideThisProgram(L"probe_library.dll"));
    return bytes;
}

TEST(LibraryService, LoadsTheLibraryInTheProgramsFolderByFullPathAndCallsItsEntry) {
    ASSERT_FALSE(ProbeLibrary().empty());
    const ProgramFolder program(ProbeLibrary());
    const TemporaryFolder elsewhere;
    WriteAll(elsewhere / L"SkinH_EL.dll", ProbeLibrary());  // must not be the one loaded

    const auto report = RunLibraryScenario(program, L"call", elsewhere.path(), elsewhere.path());
    ASSERT_TRUE(report) << "the child did not end";
    LibraryReport expected;
    expected.called = expected.first_call_made = expected.skin_library_loaded = true;
    expected.loaded_from_program_folder = expected.arguments_as_passed = true;
    expected.quiet_during_load = expected.error_mode_restored = true;
    expected.probe_calls = 1;
    EXPECT_EQ(*report, expected);
}

TEST(LibraryService, AMissingLibraryIsNeverTakenFromTheCurrentDirectoryOrThePath) {
    const ProgramFolder program;
    const TemporaryFolder planted;
    WriteAll(planted / L"SkinH_EL.dll", ProbeLibrary());

    const auto report = RunLibraryScenario(program, L"call", planted.path(), planted.path());
    ASSERT_TRUE(report) << "the child did not end";
    LibraryReport expected;
    expected.error_mode_restored = true;
    EXPECT_EQ(*report, expected);
}

TEST(LibraryService, AFileThatIsNoUsableLibraryGivesNoCallAndNoMessage) {
    std::vector<std::uint8_t> truncated = ProbeLibrary();
    truncated.resize(truncated.size() / 3);
    const struct {
        const char* what;
        std::vector<std::uint8_t> file;
    } rows[] = {
        {"text", {'n', 'o', 't', ' ', 'a', ' ', 'l', 'i', 'b', 'r', 'a', 'r', 'y'}},
        {"a truncated library", truncated},
        {"a library without the entry", ReadAll(BesideThisProgram(L"entryless_library.dll"))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_FALSE(row.file.empty());
        const ProgramFolder program(row.file);
        const auto report = RunLibraryScenario(program, L"call");
        ASSERT_TRUE(report) << "the child did not end: held up by a message box?";
        LibraryReport expected;
        expected.error_mode_restored = true;  // and the entryless library is not kept loaded
        EXPECT_EQ(*report, expected);
    }
}

TEST(LibraryService, ACallThatFoundNoLibraryIsTriedAgainAtTheNext) {
    const ProgramFolder program;
    const auto report = RunLibraryScenario(program, L"retry \"" + BesideThisProgram(L"probe_library.dll") + L"\"");
    ASSERT_TRUE(report) << "the child did not end";
    EXPECT_FALSE(report->first_call_made);
    EXPECT_TRUE(report->called);
    EXPECT_TRUE(report->loaded_from_program_folder);
    EXPECT_EQ(report->probe_calls, 1u);
}

TEST(LibraryService, TheLibraryStaysLoadedForTheProcessAndLaterCallsReachTheSameEntry) {
    const ProgramFolder program(ProbeLibrary());
    const auto report = RunLibraryScenario(program, L"two-services");
    ASSERT_TRUE(report) << "the child did not end";
    EXPECT_TRUE(report->first_call_made);
    EXPECT_TRUE(report->stayed_loaded);
    EXPECT_TRUE(report->called);
    EXPECT_EQ(report->probe_calls, 2u);
}

TEST(FileService, TheProgramsFolderIsTheExecutablesWhateverItsName) {
    const TemporaryFolder folder(kUnusualName);
    const std::wstring program = CopyThisProgramInto(folder.path());
    const TemporaryFolder elsewhere;
    const std::wstring answer = elsewhere / L"answer";

    ASSERT_EQ(RunToEnd({program, L"--child folder \"" + answer + L"\"", elsewhere.path(), {}}), 0ul);
    const std::vector<std::uint8_t> bytes = ReadAll(answer);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2), U16(folder.path()))
        << "not the executable's folder, without a trailing backslash";
}

TEST(FileService, AnEntryOfAnyKindCountsAsPresent) {
    const TemporaryFolder folder(kUnusualName);
    WriteAll(folder / L"file", {1});
    WriteAll(folder / L"hidden", {1});
    SetFileAttributesW((folder / L"hidden").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    CreateDirectoryW((folder / L"folder").c_str(), nullptr);
    win32::Win32FileService files;
    EXPECT_TRUE(files.FileExists(U16(folder / L"file")));
    EXPECT_TRUE(files.FileExists(U16(folder / L"hidden")));
    EXPECT_TRUE(files.FileExists(U16(folder / L"folder")));
    EXPECT_FALSE(files.FileExists(U16(folder / L"missing")));
}

TEST(FileService, AWholeFileWriteLeavesExactlyTheBlock) {
    const TemporaryFolder folder(kUnusualName);
    win32::Win32FileService files;
    const std::wstring path = folder / L"SkinH_EL.dll";
    const std::vector<std::uint8_t> image = Pattern(88576);

    ASSERT_TRUE(files.WriteWholeFile(U16(path), Block(image)));
    EXPECT_EQ(ReadAll(path), image);

    const std::vector<std::uint8_t> shorter = Pattern(1000);
    ASSERT_TRUE(files.WriteWholeFile(U16(path), Block(shorter)));
    EXPECT_EQ(ReadAll(path), shorter) << "a longer file is cut to the block";

    ASSERT_TRUE(files.WriteWholeFile(U16(path), {}));
    EXPECT_TRUE(Exists(path));
    EXPECT_TRUE(ReadAll(path).empty());

    EXPECT_FALSE(files.WriteWholeFile(U16(folder / L"missing\\file"), Block(image)));
    EXPECT_FALSE(Exists(folder / L"missing"));
}

TEST(FileService, UniqueFilesAreFreshAndEmptyAndStepOverFilesLeftBehind) {
    const TemporaryFolder folder(kUnusualName);
    std::vector<std::u16string> made;
    {
        win32::Win32FileService files;
        for (int i = 0; i < 3; ++i) made.push_back(files.CreateUniqueFile(U16(folder.path())));
    }
    // What a crashed run would leave: hidden, read-only files with content.
    for (const auto& path : made) {
        ASSERT_TRUE(Exists(Wide(path)));
        EXPECT_TRUE(ReadAll(Wide(path)).empty());
        EXPECT_EQ(Wide(path).substr(0, folder.path().size() + 1), folder.path() + L"\\");
        EXPECT_EQ(Wide(path).find(L'\\', folder.path().size() + 1), std::wstring::npos) << "not directly in the folder";
        WriteAll(Wide(path), {7, 7, 7});
        SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    }
    EXPECT_NE(made[0], made[1]);
    EXPECT_NE(made[1], made[2]);
    EXPECT_NE(made[0], made[2]);

    // A new service in this process picks the same names again first.
    win32::Win32FileService files;
    const std::u16string fresh = files.CreateUniqueFile(U16(folder.path()));
    ASSERT_FALSE(fresh.empty());
    EXPECT_TRUE(ReadAll(Wide(fresh)).empty());
    for (const auto& path : made) {
        EXPECT_NE(fresh, path);
        EXPECT_EQ(ReadAll(Wide(path)), (std::vector<std::uint8_t>{7, 7, 7}));
    }
    EXPECT_TRUE(files.CreateUniqueFile(U16(folder / L"missing")).empty());
}

TEST(FileService, AMoveNeverReplacesWhatIsThere) {
    const TemporaryFolder folder(kUnusualName);
    win32::Win32FileService files;
    const std::wstring from = folder / L"new", to = folder / L"SkinH_EL.dll";
    WriteAll(from, {1, 2, 3});
    WriteAll(to, {9});

    EXPECT_FALSE(files.MoveFileNoReplace(U16(from), U16(to)));
    EXPECT_EQ(ReadAll(to), (std::vector<std::uint8_t>{9}));
    EXPECT_EQ(ReadAll(from), (std::vector<std::uint8_t>{1, 2, 3}));

    ASSERT_TRUE(files.RemoveFile(U16(to)));
    EXPECT_FALSE(Exists(to));
    ASSERT_TRUE(files.MoveFileNoReplace(U16(from), U16(to)));
    EXPECT_EQ(ReadAll(to), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(Exists(from));
}

TEST(FileService, AFileHiddenAndMovedIntoPlaceStoresTheHiddenAttributeAlone) {
    const TemporaryFolder folder;
    win32::Win32FileService files;
    const std::u16string temporary = files.CreateUniqueFile(U16(folder.path()));
    const std::u16string library = U16(folder / L"SkinH_EL.dll");
    const std::vector<std::uint8_t> image = Pattern(5000);
    ASSERT_TRUE(files.WriteWholeFile(temporary, Block(image)));
    ASSERT_TRUE(files.SetAttributes(temporary, FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(StoredAttributes(Wide(temporary)), FILE_ATTRIBUTE_HIDDEN);
    ASSERT_TRUE(files.MoveFileNoReplace(temporary, library));

    EXPECT_EQ(StoredAttributes(Wide(library)), FILE_ATTRIBUTE_HIDDEN) << "lost in the move";
    EXPECT_EQ(ReadAll(Wide(library)), image);
    EXPECT_TRUE(files.RemoveFile(library)) << "a hidden file can still be removed";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc >= 3 && std::wstring(argv[1]) == L"--child") return RunScenario(argv[2], argc >= 4 ? argv[3] : L"");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
