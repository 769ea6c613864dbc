// Endurance of the real program, driven from outside as a player would: many
// windows opened and closed, and every button clicked in quick succession.
// They assert that nothing grows, not how fast anything is.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "bench/process_probe.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kDeadline = 60s;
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

// Private bytes may move by what the heap and Wine's own caches keep after
// a window is gone. Measured under Wine 8: 100 main windows left less than
// 1 MiB behind; a leaked skin copy (26 KiB) or decoded skin (275 KiB) per
// window would leave 2.6 MiB or 27 MiB.
constexpr std::size_t kMainWindowGrowthBound = 2u << 20;
// Measured: 500 tutorial windows left less than 256 KiB behind; a leaked
// label font or text copy per window would pass that well before the end.
constexpr std::size_t kTutorialGrowthBound = 1u << 20;

std::size_t Growth(const probe::Resources& before, const probe::Resources& after) {
    return after.private_bytes > before.private_bytes ? after.private_bytes - before.private_bytes : 0;
}

// The program, started from a folder of its own, with its launcher shown.
class ProgramSoak : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(process_.running());
        ASSERT_TRUE(probe::WaitFor([&] { return Painted(kLauncherCaption); }, kDeadline));
        launcher_ = probe::FindWindowOf(process_.id(), kLauncherCaption);
        load_button_ = probe::FindChild(launcher_, L"Button", L"加载辅助");
        ASSERT_NE(load_button_, nullptr);
    }

    bool Painted(const wchar_t* caption) const {
        HWND window = probe::FindWindowOf(process_.id(), caption);
        return window && probe::IsShownAndPainted(window);
    }

    // Clicks "加载辅助" and waits for the main window, shown, painted and skinned.
    HWND OpenMainWindow() const {
        probe::ClickButton(load_button_);
        const bool open = probe::WaitFor(
            [&] { return probe::HasModule(process_.id(), kSkinLibrary) && Painted(kMainCaption); }, kDeadline);
        return open ? probe::FindWindowOf(process_.id(), kMainCaption) : nullptr;
    }

    static bool CloseAndWait(HWND window) {
        probe::CloseWindowOf(window);
        return probe::WaitFor([&] { return !IsWindow(window); }, kDeadline);
    }

    // Opens the tutorial through its button on the open page "修改游戏".
    HWND OpenTutorial(HWND main_window, const Tutorial& tutorial) const {
        probe::ClickButton(probe::FindChild(main_window, L"Button", tutorial.button));
        const bool open = probe::WaitFor([&] { return Painted(tutorial.caption); }, kDeadline);
        return open ? probe::FindWindowOf(process_.id(), tutorial.caption) : nullptr;
    }

    bool ShowPage(HWND main_window, int page, const wchar_t* button_on_page) const {
        HWND tabs = probe::FindChild(main_window, WC_TABCONTROLW, nullptr);
        if (!tabs || !probe::ClickTab(process_.handle(), tabs, page)) return false;
        HWND button = probe::FindChild(main_window, L"Button", button_on_page);
        return probe::WaitFor([&] { return IsWindowVisible(button) != FALSE; }, kDeadline);
    }

    probe::Resources Measure() const { return probe::Measure(process_.handle()); }

    const probe::ScratchFolder folder_;
    const probe::ChildProcess process_{folder_.Copy(probe::WindowsPath(ZORVANE_PROGRAM)), folder_.path()};
    HWND launcher_ = nullptr;
    HWND load_button_ = nullptr;
};

TEST_F(ProgramSoak, MainWindowOpenedAndClosedManyTimesReleasesEverything) {
    // The first rounds load the engine, COM and the browser's libraries,
    // which stay; what is measured is what each further window leaves.
    for (int warm_up = 0; warm_up < 2; ++warm_up) {
        HWND main_window = OpenMainWindow();
        ASSERT_NE(main_window, nullptr);
        ASSERT_TRUE(CloseAndWait(main_window));
    }
    const probe::Resources before = Measure();
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        HWND main_window = OpenMainWindow();
        ASSERT_NE(main_window, nullptr) << "cycle " << cycle;
        ASSERT_TRUE(CloseAndWait(main_window)) << "cycle " << cycle;
    }
    const probe::Resources after = Measure();
    fprintf(stderr, "MEASURE gdi %lu->%lu user %lu->%lu priv %zu->%zu (%+ld)\n", before.gdi_objects, after.gdi_objects, before.user_objects, after.user_objects, before.private_bytes, after.private_bytes, (long)after.private_bytes-(long)before.private_bytes);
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
        ASSERT_TRUE(CloseAndWait(window));
    }
    const probe::Resources before = Measure();
    for (const Tutorial& tutorial : kTutorials) {
        for (int cycle = 0; cycle < kCycles; ++cycle) {
            HWND window = OpenTutorial(main_window, tutorial);
            ASSERT_NE(window, nullptr) << "cycle " << cycle;
            ASSERT_TRUE(CloseAndWait(window)) << "cycle " << cycle;
        }
    }
    const probe::Resources after = Measure();
    fprintf(stderr, "MEASURE gdi %lu->%lu user %lu->%lu priv %zu->%zu (%+ld)\n", before.gdi_objects, after.gdi_objects, before.user_objects, after.user_objects, before.private_bytes, after.private_bytes, (long)after.private_bytes-(long)before.private_bytes);
    EXPECT_EQ(after.gdi_objects, before.gdi_objects);
    EXPECT_EQ(after.user_objects, before.user_objects);
    EXPECT_LE(Growth(before, after), kTutorialGrowthBound);
}

// Lines the stand-in default browser of the Wine session has recorded for
// the forum, or nothing outside such a session.
std::optional<int> ForumRequests() {
    const char* state = std::getenv("ZORVANE_WINE_STATE");
    if (!state) return std::nullopt;
    std::ifstream log(std::filesystem::path(probe::WindowsPath(std::string(state) + "/browser.log")));
    int requests = 0;
    for (std::string line; std::getline(log, line);) {
        if (line.find("/forum.php") != std::string::npos) ++requests;
    }
    return requests;
}

TEST_F(ProgramSoak, EveryButtonClickedInQuickSuccessionOpensEachWindowOnce) {
    HWND main_window = OpenMainWindow();
    ASSERT_NE(main_window, nullptr);
    HWND tabs = probe::FindChild(main_window, WC_TABCONTROLW, nullptr);
    ASSERT_NE(tabs, nullptr);
    HWND refresh = probe::FindChild(main_window, L"Button", L"刷新游戏");
    HWND forum = probe::FindChild(main_window, L"Button", L"进入Vesk论坛");
    ASSERT_TRUE(refresh && forum);
    const std::optional<int> forum_requests_before = ForumRequests();

    // Everything is posted at once; the program handles it in order.
    for (int round = 0; round < kClickRounds; ++round) {
        ASSERT_TRUE(probe::ClickTab(process_.handle(), tabs, kHomePage));
        probe::ClickButton(refresh);
        probe::ClickButton(forum);
        ASSERT_TRUE(probe::ClickTab(process_.handle(), tabs, kModifyPage));
        for (const Tutorial& tutorial : kTutorials) {
            probe::ClickButton(probe::FindChild(main_window, L"Button", tutorial.button));
        }
    }
    // Posted last: once the home page shows again, every click before it has been handled.
    ASSERT_TRUE(ShowPage(main_window, kHomePage, L"刷新游戏"));

    ASSERT_TRUE(process_.running());
    for (const wchar_t* caption : {kLauncherCaption, kMainCaption}) {
        EXPECT_EQ(probe::CountWindowsOf(process_.id(), caption), 1) << caption;
    }
    for (const Tutorial& tutorial : kTutorials) {
        EXPECT_EQ(probe::CountWindowsOf(process_.id(), tutorial.caption), 1) << tutorial.caption;
        EXPECT_TRUE(probe::WaitFor([&] { return Painted(tutorial.caption); }, kDeadline));
    }
    if (!forum_requests_before) GTEST_SKIP() << "no recording default browser outside the Wine test session";
    // The default browser is started once per click, each in a process of its own.
    EXPECT_TRUE(probe::WaitFor([&] { return ForumRequests() >= *forum_requests_before + kClickRounds; }, 120s));
    EXPECT_EQ(ForumRequests(), *forum_requests_before + kClickRounds);
}

}  // namespace
