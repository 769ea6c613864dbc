// The five tutorial windows of the page "修改游戏": each button opens its own
// window with its own text, they stay open side by side, and closing one
// changes nothing else.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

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

// One button of the page and what it must open: the window's caption, the exact text of its label,
// and the name for its screenshot.
struct Tutorial {
    const wchar_t* button;
    const wchar_t* caption;
    const wchar_t* text;
    const wchar_t* screenshot;
};

// The tests pick entries by position: 0 is experience, 1 is gold and 3 is attack, so a new entry
// belongs at the end. Captions are listed apart from button texts because some differ. The label
// texts are compared character by character, with each \r\n and the full-width signs.
const Tutorial kTutorials[] = {
    {L"修改经验", L"修改经验教程",
     L"先看自己的经验是多少,然后再用你经验×8＋6,把得出来的数字用4字节搜索,然后再把搜索出来的全部拉下来,"
     L"改成你升级需要的经验×8＋6的得数,再去打怪就行了。\r\n"
     L"\r\n"
     L"例：\r\n"
     L"我的经验是100，就100×8＋6=806，搜索806，拉下来改成我需要的经验,我需要的经验是1000，"
     L"就1000×8＋6=8006，再去打怪就行了",
     L"tutorial-experience"},
    {L"修改金币", L"修改金币方法",
     L"与改经验差不多,只是换了数字直接出例子\r\n"
     L"\r\n"
     L"\r\n"
     L"\r\n"
     L"例：\r\n"
     L"假如我有100金币,就100×8＋5902=6702\r\n"
     L"搜索出来改金币,不要上5000万,比如你要改成1000金币就1000×8＋5902=13902\r\n"
     L"把拉下来的改成13902就行了\r\n"
     L"\r\n",
     L"tutorial-gold"},
    {L"改充值礼包", L"改充值礼包",
     L"这个也跟前几个差不多,例子\r\n"
     L"\r\n"
     L"\r\n"
     L"\r\n"
     L"例：\r\n"
     L"改500MB的礼包，500×8＋6=4006,把拉下来的全部改成6，就可以了,千万不要改50MB的，领完后要该回去哦！",
     L"tutorial-gift-pack"},
    {L"改攻击", L"改攻击", L"双浮点数搜索 0.10000000000000,对你没看错,12个0，然后把绿色的去掉,全部拉下来改成100,OK",
     L"tutorial-attack"},
    {L"改翻牌武器", L"改武器翻牌",
     L"双浮点数搜索0.00100\r\n"
     L"拉下来改成1然后进游戏打一盘随便点一个就是,99%可以抽到武器！！！！！！",
     L"tutorial-weapon-flip"},
};

class Tutorials : public ::testing::Test {
protected:
    void SetUp() override {
        // The program is already running here, since the fixture's members are built before SetUp.
        main_ = OpenMainWindow(program_, program_.WaitForWindow(kLauncherCaption));
        ChooseTab(TabControlOf(main_), 1);
    }

    HWND Open(const Tutorial& tutorial) const {
        ClickUntil(FindControl(main_, tutorial.button, L"Button"),
                   [&] { return !program_.Windows(tutorial.caption).empty(); }, "\"" + Utf8(tutorial.caption) + "\" to open");
        return program_.WaitForWindow(tutorial.caption);
    }

    // Must stay above program_: members are initialised in the order of declaration, and the
    // program is started from this installation.
    const Installation installation_ = Installation::Fresh();
    const Program program_ = installation_.Start();
    HWND main_ = nullptr;
};

TEST_F(Tutorials, EachButtonOpensItsOwnWindowWithItsTextAndAllStayOpen) {
    std::vector<HWND> opened;
    for (const Tutorial& tutorial : kTutorials) {
        SCOPED_TRACE(Utf8(tutorial.caption));
        const HWND window = Open(tutorial);
        EXPECT_EQ(OuterBox(window), (Box{50, 50, 380, 250}));
        const std::vector<HWND> controls = Descendants(window);
        // Stops the test on a wrong count, because the lines below index the first control.
        ASSERT_EQ(controls.size(), 1u) << "one label and nothing else";
        EXPECT_EQ(WindowText(controls[0]), tutorial.text);
        EXPECT_EQ(BoxInClientArea(controls[0]), (Box{0, 0, 376, 224}));
        WaitUntilDrawn(window);
        SaveScreenshot(tutorial.screenshot);
        // Appended in table order, so opened[index] belongs to kTutorials[index] in the loop
        // below.
        opened.push_back(window);
    }
    // Runs only after all the windows are open, so it catches an earlier one that a later one
    // closed or hid.
    for (std::size_t index = 0; index < opened.size(); ++index) {
        EXPECT_TRUE(IsWindow(opened[index]) && Shown(opened[index])) << Utf8(kTutorials[index].caption);
    }
    // The two others and five tutorials make 2 + 5 = 7; an extra window of the program would raise
    // the count.
    EXPECT_EQ(program_.Windows().size(), 2u + opened.size()) << "launcher, MainWindow and the five tutorials";
}

TEST_F(Tutorials, AFurtherClickBringsTheOpenWindowForward) {
    const Tutorial& gold = kTutorials[1];
    const HWND window = Open(gold);
    // Without a later window in front, gold could still be in the foreground and the wait below
    // would pass without the click doing anything.
    Open(kTutorials[3]);  // another one above it
    // A plain click, because the condition in Open, that a window with this caption exists, is
    // already true.
    Click(FindControl(main_, gold.button, L"Button"));
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, "the open gold tutorial to come forward"));
    EXPECT_EQ(program_.Windows(gold.caption), std::vector<HWND>{window});
}

TEST_F(Tutorials, ClosingOneLeavesTheOtherWindowsAsTheyWere) {
    const HWND experience = Open(kTutorials[0]);
    const HWND attack = Open(kTutorials[3]);
    const HWND tabs = TabControlOf(main_);

    CloseLikeUser(attack);
    EXPECT_TRUE(program_.Running());
    EXPECT_TRUE(IsWindow(experience) && Shown(experience));
    // Here at(0) throws if the label is gone, which fails the test instead of reading past an
    // empty vector.
    EXPECT_EQ(WindowText(Descendants(experience).at(0)), kTutorials[0].text);
    EXPECT_EQ(SelectedTab(tabs), 1);
    EXPECT_TRUE(Shown(FindControl(main_, kTutorials[3].button, L"Button")));
    EXPECT_EQ(program_.Windows().size(), 3u) << "launcher, MainWindow and one tutorial";

    // And the button opens its window again.
    const HWND reopened = Open(kTutorials[3]);
    EXPECT_EQ(WindowText(Descendants(reopened).at(0)), kTutorials[3].text);
}

}  // namespace
