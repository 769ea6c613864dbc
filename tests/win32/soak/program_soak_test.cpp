// Endurance of the real program, driven from outside through its windows:
// many windows opened and closed, and every button clicked in quick
// succession. They assert that nothing grows, not how fast anything is.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>

#include "bench/process_probe.h"
#include "driver/files.h"
#include "driver/program.h"
#include "driver/session.h"
#include "driver/user_input.h"
#include "driver/wait.h"
#include "driver/windows_query.h"

namespace {

constexpr auto kDeadline = driver::kDeadline;
constexpr int kCycles = 100;
constexpr int kClickRounds = 50;
constexpr wchar_t kLauncherCaption[] = L"Tavric辅助启动器";
constexpr wchar_t kMainCaption[] = L"Zorvane3";
constexpr wchar_t kSkinLibrary[] = L"SkinH_EL.dll";
constexpr int kHomePage = 0;
constexpr int kModifyPage = 1;

struct Tutorial {
    const wchar_t* button;
    const wchar_t* caption;
};
constexpr Tutorial kTutorials[] = {
    {L"修改经验", L"修改经验教程"}, {L"修改金币", L"修改金币方法"}, {L"改充值礼包", L"改充值礼包"},
    {L"改攻击", L"改攻击"},         {L"改翻牌武器", L"改武器翻牌"},
};

// Private bytes may move by what the heap and Wine's own caches keep after a
// window has gone. Measured under Wine 8: 100 main windows left about 100 KiB
// behind, 500 tutorial windows about 24 KiB. A skin copy (26 KiB) kept per
// main window would leave 2.6 MiB, a text or font record of 512 bytes kept
// per tutorial window 250 KiB; lost GDI and USER objects are counted exactly.
constexpr std::size_t kMainWindowGrowthBound = 1u << 20;
constexpr std::size_t kTutorialGrowthBound = 256u << 10;

std::size_t Growth(const probe::Resources& before, const probe::Resources& after) {
    return after.private_bytes > before.private_bytes ? after.private_bytes - before.private_bytes : 0;
}

// The program, copied into a folder of its own and started there, with its
// launcher shown. Clicks are posted: the program handles them in order, as
// fast as it can, and no other window can come between.
class ProgramSoak : public testing::Test {
protected:
    void SetUp() override {
        const std::wstring folder = driver::FreshTestFolder();
        const std::wstring executable = folder + L"\\zorvane3.exe";
        driver::CopyInto(driver::WindowsPath(L"" ZORVANE_PROGRAM), executable);
        program_.emplace(driver::Program::Start(executable, folder));
        launcher_ = program_->WaitForWindow(kLauncherCaption);
        ASSERT_TRUE(driver::WaitUntil([&] { return probe::IsShownAndPainted(launcher_); }, "the launcher painted"));
        load_button_ = driver::FindControl(launcher_, L"加载辅助", L"Button");
    }

    // The one window of that caption, once it is shown and painted.
    HWND PaintedWindow(const wchar_t* caption) const {
        HWND window = program_->WaitForWindow(caption);
        return probe::WaitFor([&] { return probe::IsShownAndPainted(window); }, kDeadline) ? window : nullptr;
    }

    // Clicks "加载辅助" and waits for the main window, shown, painted and skinned.
    HWND OpenMainWindow() const {
        probe::PostClick(load_button_);
        HWND main_window = PaintedWindow(kMainCaption);
        const bool skinned = probe::WaitFor([&] { return probe::HasModule(program_->handle(), kSkinLibrary); }, kDeadline);
        return skinned ? main_window : nullptr;
    }

    // Opens the tutorial through its button on the page "修改游戏", which is showing.
    HWND OpenTutorial(HWND main_window, const Tutorial& tutorial) const {
        probe::PostClick(driver::FindControl(main_window, tutorial.button, L"Button"));
        return PaintedWindow(tutorial.caption);
    }

    // Posted after everything posted before it: once the page shows, all of that has been handled.
    static bool ShowPage(HWND main_window, int page, const wchar_t* button_on_page) {
        probe::PostTabClick(driver::FindControl(main_window, L"", WC_TABCONTROLW), page);
        HWND button = driver::FindControl(main_window, button_on_page, L"Button");
        return probe::WaitFor([&] { return IsWindowVisible(button) != FALSE; }, kDeadline);
    }

    probe::Resources Measure() const { return probe::Measure(program_->handle()); }

    std::optional<driver::Program> program_;
    HWND launcher_ = nullptr;
    HWND load_button_ = nullptr;
};

TEST_F(ProgramSoak, MainWindowOpenedAndClosedManyTimesReleasesEverything) {
    // The first rounds load the engine, COM and the browser's libraries,
    // which stay; what is measured is what each further window leaves.
    for (int warm_up = 0; warm_up < 2; ++warm_up) {
        HWND main_window = OpenMainWindow();
        ASSERT_NE(main_window, nullptr);
        driver::CloseLikeUser(main_window);
    }
    const probe::Resources before = Measure();
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        HWND main_window = OpenMainWindow();
        ASSERT_NE(main_window, nullptr) << "cycle " << cycle;
        driver::CloseLikeUser(main_window);
    }
    const probe::Resources after = Measure();
    EXPECT_EQ(after.gdi_objects, before.gdi_objects);
    EXPECT_EQ(after.user_objects, before.user_objects);
    EXPECT_LE(Growth(before, after), kMainWindowGrowthBound);
    EXPECT_TRUE(IsWindowVisible(launcher_));
}

TEST_F(ProgramSoak, EachTutorialOpenedAndClosedManyTimesReleasesEverything) {
    HWND main_window = OpenMainWindow();
    ASSERT_NE(main_window, nullptr);
    ASSERT_TRUE(ShowPage(main_window, kModifyPage, kTutorials[0].button));
    for (const Tutorial& tutorial : kTutorials) {
        HWND window = OpenTutorial(main_window, tutorial);
        ASSERT_NE(window, nullptr);
        driver::CloseLikeUser(window);
    }
    const probe::Resources before = Measure();
    for (const Tutorial& tutorial : kTutorials) {
        for (int cycle = 0; cycle < kCycles; ++cycle) {
            HWND window = OpenTutorial(main_window, tutorial);
            ASSERT_NE(window, nullptr) << driver::Utf8(tutorial.caption) << ", cycle " << cycle;
            driver::CloseLikeUser(window);
        }
    }
    const probe::Resources after = Measure();
    EXPECT_EQ(after.gdi_objects, before.gdi_objects);
    EXPECT_EQ(after.user_objects, before.user_objects);
    EXPECT_LE(Growth(before, after), kTutorialGrowthBound);
}

int ForumRequests(const driver::RecordFile& addresses) {
    const std::vector<std::string> lines = addresses.NewLines();
    return static_cast<int>(std::ranges::count_if(
        lines, [](const std::string& line) { return line.find("/forum.php") != std::string::npos; }));
}

TEST_F(ProgramSoak, EveryButtonClickedInQuickSuccessionOpensEachWindowOnce) {
    HWND main_window = OpenMainWindow();
    ASSERT_NE(main_window, nullptr);
    HWND tabs = driver::FindControl(main_window, L"", WC_TABCONTROLW);
    HWND refresh = driver::FindControl(main_window, L"刷新游戏", L"Button");
    HWND forum = driver::FindControl(main_window, L"进入Vesk论坛", L"Button");
    const driver::RecordFile browser_addresses = driver::RecordFile::BrowserAddresses();

    for (int round = 0; round < kClickRounds; ++round) {
        probe::PostTabClick(tabs, kHomePage);
        probe::PostClick(refresh);
        probe::PostClick(forum);
        probe::PostTabClick(tabs, kModifyPage);
        for (const Tutorial& tutorial : kTutorials) {
            probe::PostClick(driver::FindControl(main_window, tutorial.button, L"Button"));
        }
    }
    ASSERT_TRUE(ShowPage(main_window, kHomePage, L"刷新游戏"));

    ASSERT_TRUE(program_->Running());
    for (const wchar_t* caption : {kLauncherCaption, kMainCaption}) {
        EXPECT_EQ(program_->Windows(caption).size(), 1u) << driver::Utf8(caption);
    }
    for (const Tutorial& tutorial : kTutorials) {
        EXPECT_EQ(program_->Windows(tutorial.caption).size(), 1u) << driver::Utf8(tutorial.caption);
    }
    // Each click starts the default browser in a process of its own, so the
    // addresses arrive a while after the clicks.
    EXPECT_TRUE(driver::WaitUntil([&] { return ForumRequests(browser_addresses) >= kClickRounds; },
                                  "a forum request per click"));
    EXPECT_EQ(ForumRequests(browser_addresses), kClickRounds);
}

}  // namespace
