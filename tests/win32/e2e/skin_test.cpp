// The skin engine library as the player's folder sees it: written beside the
// program, hidden, when MainWindow first opens; never taken from elsewhere;
// an existing file left alone; and the windows drawn with the skin.

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>

#include "driver/files.h"
#include "driver/screen.h"
#include "driver/session.h"
#include "driver/tab_control.h"
#include "driver/user_input.h"
#include "driver/wait.h"
#include "driver/windows_query.h"
#include "program_under_test.h"

namespace {

using namespace driver;
using namespace e2e;

// Read from disk on the first call and kept for the rest of the run, since several tests compare
// against it.
const std::string& EngineImage() {
    static const std::string image = ReadBytes(WindowsPath(L"" ZORVANE_SKIN_ENGINE_IMAGE));
    return image;
}

std::wstring Lowered(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// Compares full paths without regard to case, so an engine of the same file name loaded from
// another folder does not count.
bool Loaded(const Program& program, const std::wstring& library) {
    const std::vector<std::wstring> modules = program.LoadedModules();
    return std::ranges::any_of(modules, [&](const std::wstring& module) { return Lowered(module) == Lowered(library); });
}

// Windows that would tell of a failure: a message of the program, or a
// crash dialog of Wine's debugger.
std::vector<std::wstring> UnexpectedWindows(const Program& program, const std::vector<HWND>& expected) {
    std::vector<std::wstring> captions;
    for (HWND window : VisibleTopLevelWindows()) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        // Skips the test's own windows and those the caller expects, whichever process owns them.
        if (owner == GetCurrentProcessId() || std::ranges::find(expected, window) != expected.end()) continue;
        // A window of the program is reported even without a caption, as an empty string that
        // still makes the list non-empty. Windows of other processes are reported only if they
        // have a caption.
        if (owner == program.id() || !WindowText(window).empty()) captions.push_back(WindowText(window));
    }
    return captions;
}

// MainWindow opened and shown to work: its page changes on a click.
HWND OpenWorkingMainWindow(const Program& program, HWND launcher) {
    const HWND main = OpenMainWindow(program, launcher);
    const HWND tabs = TabControlOf(main);
    ChooseTab(tabs, 1 - SelectedTab(tabs));
    return main;
}

class FirstRun : public ::testing::TestWithParam<const wchar_t*> {};

// The parameter is the name of the program's folder, so the engine's path is built, written and
// loaded once with plain letters and once with letters of two other scripts.
TEST_P(FirstRun, WritesTheHiddenEngineIntoTheProgramFolderAndLoadsThatFile) {
    const Installation installation = Installation::Fresh(GetParam());
    const std::wstring engine = installation.program_folder + L"\\" + kSkinEngineName;
    const Program program = installation.Start();
    const HWND launcher = program.WaitForWindow(kLauncherCaption);
    EXPECT_EQ(FolderEntries(installation.program_folder), std::vector<std::wstring>{kExecutableName})
        << "nothing is written before MainWindow opens";

    OpenMainWindow(program, launcher);
    // Loaded from the program's folder on a first run: it was written before it was loaded.
    EXPECT_TRUE(WaitUntil([&] { return Loaded(program, engine); }, "the engine loaded from the program's folder"));
    ASSERT_TRUE(FileExists(engine));
    // Compared inside EXPECT_TRUE so that a mismatch does not print the whole binary image, as
    // EXPECT_EQ would.
    EXPECT_TRUE(ReadBytes(engine) == EngineImage()) << "the file holds the engine image, byte for byte";
    EXPECT_EQ(StoredDosAttributes(engine), "0x2") << "hidden, and no other attribute";
    EXPECT_EQ(FolderEntries(installation.program_folder),
              (std::vector<std::wstring>{kSkinEngineName, kExecutableName}));
    EXPECT_TRUE(FolderEntries(installation.current_folder).empty()) << "nothing lands in the current folder";
}

// Test names may hold only ASCII letters, digits and underscores, so they come from the index and
// not from the folder name. Every index but 0 gets the second name, so a third folder would need a
// name of its own. The Hangul letters have no place in code page 936, so a path converted to it
// would no longer lead to the folder.
INSTANTIATE_TEST_SUITE_P(ProgramFolders, FirstRun, ::testing::Values(L"program", L"Привет_한국"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Plain" : "OutsideCodePage936"); });

// A file that already stands where the engine belongs, with its content and the attributes it is
// given before the program starts.
struct PresentFile {
    const char* name;
    std::string bytes;
    DWORD attributes;
};
void PrintTo(const PresentFile& file, std::ostream* out) { *out << file.name; }

class PresentEngineFile : public ::testing::TestWithParam<PresentFile> {};

TEST_P(PresentEngineFile, IsLeftExactlyAsItWasAndCausesNoMessage) {
    const Installation installation = Installation::Fresh();
    const std::wstring engine = installation.program_folder + L"\\" + kSkinEngineName;
    WriteBytes(engine, GetParam().bytes);
    // Set only after the bytes are written, because a read-only file could not be opened for
    // writing.
    ASSERT_TRUE(SetFileAttributesW(engine.c_str(), GetParam().attributes));
    // The attributes are read back instead of taken from the parameter, so the later checks
    // compare what the system reports before and after the run.
    const DWORD attributes = GetFileAttributesW(engine.c_str());
    const std::string stored = StoredDosAttributes(engine);

    const Program program = installation.Start();
    const HWND launcher = program.WaitForWindow(kLauncherCaption);
    // The page change inside this call shows that MainWindow answers although the file in the
    // engine's place is not a library.
    const HWND main = OpenWorkingMainWindow(program, launcher);

    EXPECT_TRUE(program.Running());
    EXPECT_EQ(UnexpectedWindows(program, {launcher, main}), std::vector<std::wstring>{});
    EXPECT_TRUE(ReadBytes(engine) == GetParam().bytes);
    EXPECT_EQ(GetFileAttributesW(engine.c_str()), attributes);
    EXPECT_EQ(StoredDosAttributes(engine), stored);
    EXPECT_TRUE(FolderEntries(installation.current_folder).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, PresentEngineFile,
    ::testing::Values(PresentFile{"Empty", "", FILE_ATTRIBUTE_NORMAL},
                      PresentFile{"OtherBytes", "MZ but not a library at all", FILE_ATTRIBUTE_ARCHIVE},
                      PresentFile{"ReadOnly", "read-only stranger", FILE_ATTRIBUTE_READONLY}),
    [](const auto& info) { return std::string(info.param.name); });

// The Linux side makes the folder immutable, which even root cannot write to;
// undone when the test ends, whatever happens.
class ImmutableFolder {
public:
    explicit ImmutableFolder(std::wstring folder) : folder_(std::move(folder)) {
        // Uses the member because the parameter has been moved from. The outcome is kept, since
        // the command can fail and the destructor must then undo nothing.
        applied_ = RunHostCommand({L"chattr", L"+i", LinuxPath(folder_)}).status == 0;
    }
    // A copy would lift the flag when it is destroyed, while the first object still relies on it.
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;
    ~ImmutableFolder() {
        if (applied_) RunHostCommand({L"chattr", L"-i", LinuxPath(folder_)});
    }

    bool applied() const { return applied_; }

private:
    std::wstring folder_;
    bool applied_ = false;
};

TEST(UnwritableProgramFolder, GivesNoMessageAndMainWindowWorks) {
    const Installation installation = Installation::Fresh();
    // Comes after Fresh, which must still copy the executable into the folder. It is also declared
    // before the program, so it is destroyed after it and the folder stays immutable as long as
    // the Program object lives.
    const ImmutableFolder immutable(installation.program_folder);
    const std::wstring probe = installation.program_folder + L"\\probe.bin";
    // A zero status from chattr is not enough: if a folder can still be made inside, the flag has
    // no effect here. The probe is then removed and the test skipped; when chattr itself failed
    // there is no probe, and the removal does nothing.
    if (!immutable.applied() || CreateDirectoryW(probe.c_str(), nullptr)) {
        RemoveDirectoryW(probe.c_str());
        GTEST_SKIP() << "this machine cannot make a folder unwritable (chattr +i needs root)";
    }

    const Program program = installation.Start();
    const HWND launcher = program.WaitForWindow(kLauncherCaption);
    const HWND main = OpenWorkingMainWindow(program, launcher);
    EXPECT_TRUE(program.Running());
    EXPECT_EQ(UnexpectedWindows(program, {launcher, main}), std::vector<std::wstring>{});
    EXPECT_EQ(FolderEntries(installation.program_folder), std::vector<std::wstring>{kExecutableName});
    EXPECT_TRUE(FolderEntries(installation.current_folder).empty());
}

TEST(PlantedEngine, InTheCurrentFolderIsNeverLoaded) {
    const Installation installation = Installation::Fresh();
    const std::wstring planted = installation.current_folder + L"\\" + kSkinEngineName;
    CopyInto(WindowsPath(L"" ZORVANE_PLANTED_ENGINE), planted);
    const Program program = installation.Start();
    const HWND launcher = program.WaitForWindow(kLauncherCaption);
    OpenMainWindow(program, launcher);

    const std::wstring engine = installation.program_folder + L"\\" + kSkinEngineName;
    // This wait must come before the negative checks below, which would also hold if no engine had
    // been loaded yet.
    EXPECT_TRUE(WaitUntil([&] { return Loaded(program, engine); }, "the engine loaded from the program's folder"));
    EXPECT_FALSE(Loaded(program, planted));
    // The planted library writes this marker when it is attached, so the file would betray even a
    // load that was already undone when the modules were listed.
    EXPECT_FALSE(FileExists(installation.current_folder + L"\\loaded.marker"));
    EXPECT_TRUE(ReadBytes(engine) == EngineImage());
}

// The launcher as drawn on the screen, brought to the front.
Pixels LauncherOnScreen(HWND launcher) {
    // The pixels come from the screen, and MainWindow opens at the same corner (50, 50), so a
    // launcher left behind it would be captured as MainWindow.
    BringToFront(launcher);
    return WaitUntilDrawn(launcher);
}

TEST(Skin, RedrawsTheOpenLauncherVisibly) {
    const Installation installation = Installation::Fresh();
    const Program program = installation.Start();
    const HWND launcher = program.WaitForWindow(kLauncherCaption);
    // The plain look must be captured before MainWindow opens, because the skin arrives with it.
    const Pixels plain = LauncherOnScreen(launcher);
    SaveScreenshot(L"skin-launcher-before");

    OpenMainWindow(program, launcher);
    // A tenth of the launcher's pixels is far more than a button's pressed look changes.
    EXPECT_TRUE(WaitUntil([&] { return ShareDifferent(plain, LauncherOnScreen(launcher)) > 0.1; },
                          "the launcher drawn with the skin"));
    SaveScreenshot(L"skin-launcher-after");
}

TEST(Skin, MainWindowOpenedAgainIsDrawnWithTheSkinAgain) {
    const Installation installation = Installation::Fresh();
    const Program program = installation.Start();
    const HWND launcher = program.WaitForWindow(kLauncherCaption);
    const Pixels plain = LauncherOnScreen(launcher);

    const HWND first = OpenMainWindow(program, launcher);
    const std::wstring engine = installation.program_folder + L"\\" + kSkinEngineName;
    ASSERT_TRUE(WaitUntil([&] { return Loaded(program, engine); }, "the engine loaded"));
    // The caption bar and the tab row: what the skin draws and the game page does not.
    const auto frame_of = [](HWND main) {
        const Box outer = OuterBox(main);
        // Takes the top 30 rows over the window's full width, which leaves the page's changing
        // content out of the comparison.
        return Box{outer.left, outer.top, outer.width, 30};
    };
    BringToFront(first);
    WaitUntilDrawn(first);
    // Kept from the first window before it is closed; both windows open at the same place and
    // size, so the two strips match pixel by pixel.
    const Pixels first_frame = CaptureScreen(frame_of(first));
    SaveScreenshot(L"skin-main-window");
    CloseLikeUser(first);

    const HWND second = OpenMainWindow(program, launcher);
    EXPECT_TRUE(WaitUntil(
        [&] {
            BringToFront(second);
            // With a width of 962 the strip has 28,860 pixels, so fewer than about 577 may differ.
            return ShareDifferent(first_frame, CaptureScreen(frame_of(second))) < 0.02;
        },
        "the reopened MainWindow drawn like the first"));
    // The comparison is with the look from before the first opening, so a launcher that lost its
    // skin when MainWindow closed would fail here.
    EXPECT_GT(ShareDifferent(plain, LauncherOnScreen(launcher)), 0.1) << "the launcher keeps its skin";
    EXPECT_TRUE(ReadBytes(engine) == EngineImage());
    EXPECT_EQ(StoredDosAttributes(engine), "0x2");
}

}  // namespace
