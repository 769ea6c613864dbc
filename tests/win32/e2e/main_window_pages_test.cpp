// MainWindow's two tab pages: where their controls stand, which page shows
// which controls, and what the home page's two buttons do.

#include <gtest/gtest.h>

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

// Controls of a page stand relative to the tab control's whole rectangle,
// which begins at (0, 552) in MainWindow's client area.
struct PageControl {
    const wchar_t* text;
    int page;
    Box box;  // in MainWindow's client area
};
const PageControl kPageControls[] = {
    {kRefreshButton, 0, {32, 584, 104, 48}},
    {kForumButton, 0, {160, 584, 104, 48}},
    {kNotice, 0, {328, 584, 96, 48}},
    {L"修改经验", 1, {24, 592, 96, 40}},
    {L"修改金币", 1, {152, 592, 104, 40}},
    {L"改充值礼包", 1, {288, 592, 96, 40}},
    {L"改攻击", 1, {416, 592, 112, 40}},
    {L"改翻牌武器", 1, {560, 592, 112, 40}},
};

class MainWindowPages : public ::testing::Test {
protected:
    void SetUp() override {
        launcher_ = program_.WaitForWindow(kLauncherCaption);
        main_ = OpenMainWindow(program_, launcher_);
        tabs_ = TabControlOf(main_);
    }

    // Every control of the chosen page shown, every control of the other hidden.
    ::testing::AssertionResult ShowsOnly(int page) const {
        return WaitUntil(
            [&] {
                for (const PageControl& control : kPageControls) {
                    if (Shown(FindControl(main_, control.text)) != (control.page == page)) return false;
                }
                return true;
            },
            "page " + std::to_string(page) + " shown alone");
    }

    const RecordFile requests_ = RecordFile::ProxyRequests();  // from before the program starts
    const Installation installation_ = Installation::Fresh();
    const Program program_ = installation_.Start();
    HWND launcher_ = nullptr;
    HWND main_ = nullptr;
    HWND tabs_ = nullptr;
};

TEST_F(MainWindowPages, PlaceTheirControlsRelativeToTheWholeTabControl) {
    for (const PageControl& control : kPageControls) {
        EXPECT_EQ(BoxInClientArea(FindControl(main_, control.text)), control.box) << Utf8(control.text);
    }
}

TEST_F(MainWindowPages, ChoosingAPageShowsItsControlsAndHidesTheOthers) {
    // Which page comes first is the program's choice; each shows only its own controls.
    const int first = SelectedTab(tabs_);
    EXPECT_TRUE(ShowsOnly(first));
    for (const int page : {1 - first, first, 1}) {
        ChooseTab(tabs_, page);
        EXPECT_TRUE(ShowsOnly(page));
    }
    WaitUntilDrawn(main_);
    SaveScreenshot(L"main-window-modify-page");
    ChooseTab(tabs_, 0);
    EXPECT_TRUE(ShowsOnly(0));
    WaitUntilDrawn(main_);
    SaveScreenshot(L"main-window-home-page");
}

TEST_F(MainWindowPages, TheForumButtonHandsTheForumAddressToTheBrowserOncePerClick) {
    const RecordFile addresses = RecordFile::BrowserAddresses();
    ChooseTab(tabs_, 0);
    const HWND forum = FindControl(main_, kForumButton, L"Button");
    for (std::size_t clicks = 1; clicks <= 2; ++clicks) {
        Click(forum);
        ASSERT_TRUE(WaitUntil([&] { return addresses.NewLines().size() >= clicks; },
                              "record " + std::to_string(clicks) + " of the default browser"));
    }
    const std::vector<std::string> handed = addresses.NewLines();
    ASSERT_EQ(handed.size(), 2u);
    for (const std::string& address : handed) EXPECT_EQ(WithoutDefaultPort(address), kForumAddress);
    EXPECT_TRUE(program_.Running());
}

TEST_F(MainWindowPages, TheRefreshButtonMakesTheBrowserRequestTheGamePageAgain) {
    ASSERT_EQ(GamePageRequests(requests_.NewLines()), 1);
    ChooseTab(tabs_, 0);
    const HWND refresh = FindControl(main_, kRefreshButton, L"Button");
    for (int clicks = 1; clicks <= 2; ++clicks) {
        Click(refresh);
        EXPECT_TRUE(WaitUntil([&] { return GamePageRequests(requests_.NewLines()) == 1 + clicks; },
                              "the game page requested again after refresh " + std::to_string(clicks)));
    }
}

}  // namespace
