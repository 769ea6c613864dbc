// The launcher, the main window and the program's lifetime, used as a
// player uses them: started from another folder, clicked, closed.

#include <gtest/gtest.h>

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

// Folder listings are compared with this as whole vectors, so one extra entry of whatever name
// makes the comparison fail.
const std::vector<std::wstring> kOnlyTheProgram{kExecutableName};

// The launcher as the player first sees it, and what the program has done
// by then: nothing in its folder, nothing in the current folder.
void ExpectUntouchedLauncher(const Installation& installation, HWND launcher) {
    // A box reads left, top, width, height: the launcher's outer rectangle starts at (50, 50) and
    // is 187 wide and 163 high.
    EXPECT_EQ(OuterBox(launcher), (Box{50, 50, 187, 163}));
    const HWND button = LauncherButton(launcher);
    EXPECT_EQ(BoxInClientArea(button), (Box{0, 0, 184, 136}));
    EXPECT_TRUE(Shown(button));
    EXPECT_EQ(FolderEntries(installation.program_folder), kOnlyTheProgram);
    EXPECT_TRUE(FolderEntries(installation.current_folder).empty());
}

TEST(Launcher, ShowsItsButtonOverTheClientAreaAndWritesNoFile) {
    const Installation installation = Installation::Fresh();
    const Program program = installation.Start();
    const HWND launcher = program.WaitForWindow(kLauncherCaption);
    ExpectUntouchedLauncher(installation, launcher);
    const Box button = BoxInClientArea(LauncherButton(launcher));
    const Box client = ClientBox(launcher);
    // Only sizes are compared here. ExpectUntouchedLauncher has already pinned the button to (0,
    // 0) in the client area, and the two checks together mean that no strip of the client area is
    // left bare.
    EXPECT_TRUE(button.width >= client.width && button.height >= client.height)
        << "the button " << button << " leaves part of the client area " << client << " uncovered";
    EXPECT_EQ(program.Windows().size(), 1u) << "the launcher is the only window at start";
    WaitUntilDrawn(launcher);
    SaveScreenshot(L"launcher");
}

// One set of command-line arguments. The name becomes the last part of the test's name, so it must
// be unique in the suite and hold only letters, digits and underscores.
struct Arguments {
    const char* name;
    std::vector<std::wstring> values;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the name in its reports;
// without it a failure would show the struct's raw bytes.
void PrintTo(const Arguments& arguments, std::ostream* out) { *out << arguments.name; }

class CommandLine : public ::testing::TestWithParam<Arguments> {};

// Runs the same launcher checks as a start without arguments, then opens MainWindow, so an
// argument that altered either window's place or left a file behind would show.
TEST_P(CommandLine, ChangesNothing) {
    const Installation installation = Installation::Fresh();
    const Program program = installation.Start(GetParam().values);
    const HWND launcher = program.WaitForWindow(kLauncherCaption);
    ExpectUntouchedLauncher(installation, launcher);
    const HWND main = OpenMainWindow(program, launcher);
    EXPECT_EQ(OuterBox(main), (Box{50, 50, 962, 674}));
}

INSTANTIATE_TEST_SUITE_P(Given, CommandLine,
                         ::testing::Values(Arguments{"Options", {L"/skin", L"5", L"--help"}},
                                           Arguments{"FileAndDash", {L"Z:\\no such file.txt", L"-"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainWindow, OpensBesideTheLauncherAndLoadsTheGamePage) {
    // Taken before the program starts, so that its first request already counts as new.
    const RecordFile requests = RecordFile::ProxyRequests();
    const Installation installation = Installation::Fresh();
    const Program program = installation.Start();
    const HWND launcher = program.WaitForWindow(kLauncherCaption);
    const HWND main = OpenMainWindow(program, launcher);

    EXPECT_EQ(OuterBox(main), (Box{50, 50, 962, 674}));
    EXPECT_TRUE(IsWindow(launcher) && Shown(launcher) && IsWindowEnabled(launcher)) << "the launcher stays open";
    EXPECT_EQ(OuterBox(launcher), (Box{50, 50, 187, 163}));
    // OpenMainWindow has waited for at least one request, so this adds the upper bound: one
    // opening must not load the page twice.
    EXPECT_EQ(GamePageRequests(requests.NewLines()), 1) << "the browser requests " << kGamePageAddress;

    const HWND tabs = TabControlOf(main);
    EXPECT_EQ(BoxInClientArea(tabs), (Box{0, 552, 960, 96}));
    EXPECT_EQ(TabCaptions(tabs), (std::vector<std::wstring>{kHomePageCaption, kModifyPageCaption}));
}

TEST(MainWindow, AFurtherClickBringsTheOpenOneForward) {
    const Installation installation = Installation::Fresh();
    const Program program = installation.Start();
    const HWND launcher = program.WaitForWindow(kLauncherCaption);
    const HWND main = OpenMainWindow(program, launcher);

    // The second round starts with MainWindow already brought forward once, which shows that the
    // behaviour repeats.
    for (int click = 0; click < 2; ++click) {
        // Each click raises the launcher above MainWindow first.
        ClickUntil(LauncherButton(launcher), [&] { return GetForegroundWindow() != launcher; },
                   "a window to come forward");
        EXPECT_EQ(GetForegroundWindow(), main);
        // Comparing with a one-element vector checks two things: no second MainWindow was made,
        // and the handle is still the first one.
        EXPECT_EQ(program.Windows(kMainCaption), std::vector<HWND>{main});
    }
}

TEST(MainWindow, ClosedAndOpenedAgainIsBuiltAfresh) {
    const RecordFile requests = RecordFile::ProxyRequests();
    const Installation installation = Installation::Fresh();
    const Program program = installation.Start();
    const HWND launcher = program.WaitForWindow(kLauncherCaption);
    const HWND first = OpenMainWindow(program, launcher);
    EXPECT_EQ(GamePageRequests(requests.NewLines()), 1);
    ChooseTab(TabControlOf(first), 1);

    CloseLikeUser(first);
    EXPECT_TRUE(program.Running());
    EXPECT_EQ(program.Windows(), std::vector<HWND>{launcher});

    const HWND second = OpenMainWindow(program, launcher);
    EXPECT_EQ(OuterBox(second), (Box{50, 50, 962, 674}));
    // NewLines counts from the creation of the record, not from the previous call, so the first
    // opening's request is still included: 1 + 1 = 2. A third request would make the equality
    // false, so an extra load is not accepted once it is logged.
    EXPECT_TRUE(WaitUntil([&] { return GamePageRequests(requests.NewLines()) == 2; },
                          "the reopened window's request for the game page"));
    EXPECT_EQ(TabCaptions(TabControlOf(second)), (std::vector<std::wstring>{kHomePageCaption, kModifyPageCaption}));
}

TEST(Lifetime, ClosingTheLauncherLeavesMainWindowWorking) {
    const Installation installation = Installation::Fresh();
    const Program program = installation.Start();
    const HWND launcher = program.WaitForWindow(kLauncherCaption);
    const HWND main = OpenMainWindow(program, launcher);

    CloseLikeUser(launcher);
    // The program still answers the player: a page change is its own work.
    const HWND tabs = TabControlOf(main);
    // The pages are numbered 0 and 1, so the difference always names the one not shown: 1 - 0 = 1
    // and 1 - 1 = 0. Choosing the page already shown would prove nothing about the program still
    // answering.
    const int other_page = 1 - SelectedTab(tabs);
    ChooseTab(tabs, other_page);
    EXPECT_TRUE(program.Running());
    EXPECT_EQ(program.Windows(), std::vector<HWND>{main});

    CloseLikeUser(main);
    // An empty optional is unequal to one that holds 0, so only a reported exit code of 0 passes.
    EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
}

// Whichever window is closed last, the program ends then, with exit code 0.
struct ClosingOrder {
    const char* name;
    // Each number is an index into the windows array of the test below, so the two must keep the
    // same numbering.
    std::vector<int> order;  // 0: launcher, 1: MainWindow, 2: a tutorial window
};

void PrintTo(const ClosingOrder& order, std::ostream* out) { *out << order.name; }

class Closing : public ::testing::TestWithParam<ClosingOrder> {};

TEST_P(Closing, TheLastWindowEndsTheProgramWithExitCodeZero) {
    const Installation installation = Installation::Fresh();
    const Program program = installation.Start();
    const HWND launcher = program.WaitForWindow(kLauncherCaption);
    const HWND main = OpenMainWindow(program, launcher);
    // The tutorial buttons belong to page 1 and are hidden while page 0 is chosen, so the page
    // must change before the click.
    ChooseTab(TabControlOf(main), 1);
    // The button and the window it opens carry the same text. They stay apart because FindControl
    // looks inside MainWindow for a Button, while Windows looks for a window of the program with
    // that caption.
    ClickUntil(FindControl(main, L"改攻击", L"Button"), [&] { return !program.Windows(L"改攻击").empty(); },
               "the attack tutorial to open");
    const HWND tutorial = program.WaitForWindow(L"改攻击");

    const HWND windows[] = {launcher, main, tutorial};
    const std::vector<int>& order = GetParam().order;
    for (std::size_t index = 0; index < order.size(); ++index) {
        CloseLikeUser(windows[order[index]]);
        // After each closing but the last, the program must still run and the next window in the
        // order must still exist. For {2, 1, 0}, closing the tutorial is followed by a check on
        // MainWindow, closing MainWindow by one on the launcher, and closing the launcher by the
        // wait for the exit.
        if (index + 1 < order.size()) {
            EXPECT_TRUE(program.Running()) << "after closing window " << order[index];
            EXPECT_TRUE(IsWindow(windows[order[index + 1]]));
        }
    }
    EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
}

// The tutorial is last in two of these orders and the launcher in one. MainWindow as the last
// window is covered by ClosingTheLauncherLeavesMainWindowWorking, without a tutorial open.
INSTANTIATE_TEST_SUITE_P(Orders, Closing,
                         ::testing::Values(ClosingOrder{"LauncherFirst", {0, 1, 2}},
                                           ClosingOrder{"TutorialFirst", {2, 1, 0}},
                                           ClosingOrder{"MainWindowFirst", {1, 0, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lifetime, TheLauncherAloneClosedEndsTheProgramWithExitCodeZero) {
    const Installation installation = Installation::Fresh();
    const Program program = installation.Start();
    CloseLikeUser(program.WaitForWindow(kLauncherCaption));
    EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
    // The launcher was closed without opening MainWindow, so the whole run must leave the folder
    // as it was.
    EXPECT_EQ(FolderEntries(installation.program_folder), kOnlyTheProgram);
}

}  // namespace
