// The Win32 file and library services against the real system. Scenarios
// that need a program folder of their own run a copy of this program there
// ("--child <scenario>").
#include <gtest/gtest.h>

#include <vector>

#include "child_process.h"
#include "library_scenarios.h"
#include "platform/win32/file_service.h"
#include "stored_attributes.h"
#include "temporary_folder.h"
#include "test_files.h"

namespace {

using namespace skin_services_test;

constexpr wchar_t kUnusualName[] = L"Зорвейн 게임 🎮";  // none of it is in code page 936

// Test libraries such as probe_library.dll are looked for next to the test executable.
std::wstring BesideThisProgram(const wchar_t* name) { return Wide(win32::ExecutableFolder()) + L"\\" + name; }

// A program folder holding a copy of this program and, when given, `library` as SkinH_EL.dll.
struct ChildProgram {
    explicit ChildProgram(const std::vector<std::uint8_t>& library = {}) : program(CopyThisProgramInto(folder.path())) {
        if (!library.empty()) WriteAll(folder / L"SkinH_EL.dll", library);
    }
    // Must stay declared before program: members are initialised in this order, and the copy needs
    // the folder to exist.
    TemporaryFolder folder{L"program"};
    std::wstring program;
};

// Gives nothing when the child did not start or had to be ended; otherwise the exit code is taken
// as a packed report.
std::optional<LibraryReport> RunLibraryScenario(const ChildProgram& program, const std::wstring& arguments,
                                                const std::wstring& current_directory = {},
                                                const std::wstring& path_variable = {}) {
    const auto code = RunToEnd({program.program, L"--child " + arguments, current_directory, path_variable});
    if (!code) return std::nullopt;
    return LibraryReport::Unpacked(*code);
}

const std::vector<std::uint8_t>& ProbeLibrary() {
    // Read from disk once, at first use, and shared by the tests that need it.
    static const std::vector<std::uint8_t> bytes = ReadAll(BesideThisProgram(L"probe_library.dll"));
    return bytes;
}

TEST(LibraryService, LoadsTheLibraryInTheProgramsFolderByFullPathAndCallsItsEntry) {
    // An empty read would make ChildProgram leave the library out, and the failure would then
    // point at the service.
    ASSERT_FALSE(ProbeLibrary().empty());
    const ChildProgram program(ProbeLibrary());
    const TemporaryFolder elsewhere;
    WriteAll(elsewhere / L"SkinH_EL.dll", ProbeLibrary());  // must not be the one loaded

    // The second copy is offered both as current directory and as PATH, the two other places a
    // search by bare name could find it.
    const auto report = RunLibraryScenario(program, L"call", elsewhere.path(), elsewhere.path());
    ASSERT_TRUE(report) << "the child did not end";
    // The fields not set here must be false; stayed_loaded is one, as the "call" scenario never
    // fills it in.
    LibraryReport expected;
    expected.called = expected.first_call_made = expected.skin_library_loaded = true;
    expected.loaded_from_program_folder = expected.arguments_as_passed = true;
    expected.quiet_during_load = expected.error_mode_restored = true;
    expected.probe_calls = 1;
    EXPECT_EQ(*report, expected);
}

TEST(LibraryService, AMissingLibraryIsNeverTakenFromTheCurrentDirectoryOrThePath) {
    // Made without library bytes, so the program's folder holds the executable alone.
    const ChildProgram program;
    const TemporaryFolder planted;
    WriteAll(planted / L"SkinH_EL.dll", ProbeLibrary());

    const auto report = RunLibraryScenario(program, L"call", planted.path(), planted.path());
    ASSERT_TRUE(report) << "the child did not end";
    // Apart from the error mode everything must be at its default, which also means that no module
    // of that name was loaded.
    LibraryReport expected;
    expected.error_mode_restored = true;
    EXPECT_EQ(*report, expected);
}

TEST(LibraryService, AFileThatIsNoUsableLibraryGivesNoCallAndNoMessage) {
    std::vector<std::uint8_t> truncated = ProbeLibrary();
    // Keeps the first third, so the file begins like a real library but breaks off. The vector is
    // a copy, and the shared probe bytes stay whole.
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
        // With an empty file ChildProgram would write no library at all, and the row would pass as
        // a missing library without testing its own case.
        ASSERT_FALSE(row.file.empty());
        const ChildProgram program(row.file);
        const auto report = RunLibraryScenario(program, L"call");
        // A message box would hold the child until RunToEnd's limit of a minute, which then yields
        // no report.
        ASSERT_TRUE(report) << "the child did not end: held up by a message box?";
        LibraryReport expected;
        expected.error_mode_restored = true;  // and the entryless library is not kept loaded
        EXPECT_EQ(*report, expected);
    }
}

TEST(LibraryService, ACallThatFoundNoLibraryIsTriedAgainAtTheNext) {
    const ChildProgram program;
    // The path is quoted because it may contain spaces; it reaches RunScenario as its argument,
    // the file to copy into place.
    const auto report = RunLibraryScenario(program, L"retry \"" + BesideThisProgram(L"probe_library.dll") + L"\"");
    ASSERT_TRUE(report) << "the child did not end";
    EXPECT_FALSE(report->first_call_made);
    EXPECT_TRUE(report->called);
    EXPECT_TRUE(report->loaded_from_program_folder);
    // One recorded call for two attempts: the first never reached an entry.
    EXPECT_EQ(report->probe_calls, 1u);
}

TEST(LibraryService, TheLibraryStaysLoadedForTheProcessAndLaterCallsReachTheSameEntry) {
    const ChildProgram program(ProbeLibrary());
    const auto report = RunLibraryScenario(program, L"two-services");
    ASSERT_TRUE(report) << "the child did not end";
    EXPECT_TRUE(report->first_call_made);
    EXPECT_TRUE(report->stayed_loaded);
    EXPECT_TRUE(report->called);
    // The count lives in the library's own data. Had the library been unloaded between the two
    // services, a fresh load would have started from 0 and the answer would be 1.
    EXPECT_EQ(report->probe_calls, 2u);
}

TEST(FileService, TheProgramsFolderIsTheExecutablesWhateverItsName) {
    const TemporaryFolder folder(kUnusualName);
    const std::wstring program = CopyThisProgramInto(folder.path());
    const TemporaryFolder elsewhere;
    const std::wstring answer = elsewhere / L"answer";

    // The child runs with another current directory, so an answer taken from there would differ. A
    // child that did not end gives no value, which is unequal to 0 as well.
    ASSERT_EQ(RunToEnd({program, L"--child folder \"" + answer + L"\"", elsewhere.path(), {}}), 0ul);
    const std::vector<std::uint8_t> bytes = ReadAll(answer);
    // Two bytes make one UTF-16 unit. Equality with the bare folder path also rules out a trailing
    // backslash.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2), U16(folder.path()))
        << "not the executable's folder, without a trailing backslash";
}

TEST(FileService, AnEntryOfAnyKindCountsAsPresent) {
    const TemporaryFolder folder(kUnusualName);
    WriteAll(folder / L"file", {1});
    WriteAll(folder / L"hidden", {1});
    // Hidden and read-only together, to show that neither attribute makes the file count as
    // missing.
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
    // Goes from 88576 bytes to 1000 in the same file: if the old content were only overwritten
    // from the start, 87576 old bytes would remain.
    ASSERT_TRUE(files.WriteWholeFile(U16(path), Block(shorter)));
    EXPECT_EQ(ReadAll(path), shorter) << "a longer file is cut to the block";

    // An empty block is a valid write: the file stays and has no content.
    ASSERT_TRUE(files.WriteWholeFile(U16(path), {}));
    EXPECT_TRUE(Exists(path));
    EXPECT_TRUE(ReadAll(path).empty());

    // The write must fail and must not create the missing parent folder on the way.
    EXPECT_FALSE(files.WriteWholeFile(U16(folder / L"missing\\file"), Block(image)));
    EXPECT_FALSE(Exists(folder / L"missing"));
}

TEST(FileService, UniqueFilesAreFreshAndEmptyAndStepOverFilesLeftBehind) {
    const TemporaryFolder folder(kUnusualName);
    std::vector<std::u16string> made;
    {
        // The block ends this service before the files are altered, so that a later one starts
        // without its state.
        win32::Win32FileService files;
        for (int i = 0; i < 3; ++i) made.push_back(files.CreateUniqueFile(U16(folder.path())));
    }
    // What a crashed run would leave: hidden, read-only files with content.
    for (const auto& path : made) {
        ASSERT_TRUE(Exists(Wide(path)));
        EXPECT_TRUE(ReadAll(Wide(path)).empty());
        // The extra character takes in the separator, so a sibling folder whose name merely starts
        // the same way does not match.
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
    // The names tried first are taken by hidden, read-only files, so the service has to go on to a
    // free one.
    const std::u16string fresh = files.CreateUniqueFile(U16(folder.path()));
    ASSERT_FALSE(fresh.empty());
    EXPECT_TRUE(ReadAll(Wide(fresh)).empty());
    for (const auto& path : made) {
        EXPECT_NE(fresh, path);
        // The files left behind must keep their three bytes; a name must not be freed by
        // overwriting.
        EXPECT_EQ(ReadAll(Wide(path)), (std::vector<std::uint8_t>{7, 7, 7}));
    }
    // Failure is reported as an empty path, here because the folder does not exist.
    EXPECT_TRUE(files.CreateUniqueFile(U16(folder / L"missing")).empty());
}

TEST(FileService, AMoveNeverReplacesWhatIsThere) {
    const TemporaryFolder folder(kUnusualName);
    win32::Win32FileService files;
    const std::wstring from = folder / L"new", to = folder / L"SkinH_EL.dll";
    WriteAll(from, {1, 2, 3});
    WriteAll(to, {9});

    // The refused move must leave both files as they were, source included.
    EXPECT_FALSE(files.MoveFileNoReplace(U16(from), U16(to)));
    EXPECT_EQ(ReadAll(to), (std::vector<std::uint8_t>{9}));
    EXPECT_EQ(ReadAll(from), (std::vector<std::uint8_t>{1, 2, 3}));

    ASSERT_TRUE(files.RemoveFile(U16(to)));
    EXPECT_FALSE(Exists(to));
    // The same move works once the target is gone, so it was the target that stopped the first
    // one.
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
    // Set after the content is written, since writing to a file can add the archive attribute.
    ASSERT_TRUE(files.SetAttributes(temporary, FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(StoredAttributes(Wide(temporary)), FILE_ATTRIBUTE_HIDDEN);
    ASSERT_TRUE(files.MoveFileNoReplace(temporary, library));

    // Compares the whole attribute value rather than testing one bit, so an additional attribute
    // fails here as much as a lost one.
    EXPECT_EQ(StoredAttributes(Wide(library)), FILE_ATTRIBUTE_HIDDEN) << "lost in the move";
    EXPECT_EQ(ReadAll(Wide(library)), image);
    EXPECT_TRUE(files.RemoveFile(library)) << "a hidden file can still be removed";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // Comes before the test framework starts, so a child runs its one scenario and no tests. The
    // result becomes the exit code that RunToEnd hands to the parent; a scenario without a further
    // argument, such as "call", gets an empty one.
    if (argc >= 3 && std::wstring(argv[1]) == L"--child") return RunScenario(argv[2], argc >= 4 ? argv[3] : L"");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
