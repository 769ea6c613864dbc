// The program's texts reach the wide API unchanged: every caption and control
// text of the seven windows, compiled as code page 936, converts back to the
// characters it was written with.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/windows.h"
#include "platform/win32/text.h"

namespace runtime_test {
namespace {

struct WindowTexts {
    const runtime::WindowDescription* window;
    const wchar_t* caption;
    std::vector<std::wstring> control_texts;  // in description order; the browser's start page left out
};

TEST(TextTest, EveryBuiltInCaptionConvertsFromCodePage936) {
    const WindowTexts windows[] = {
        {&app::kLauncherWindow, L"Tavric辅助启动器", {L"加载辅助"}},
        {&app::kMainWindow,
         L"Zorvane3",
         {L"改翻牌武器", L"更新的时候再更新更多功能", L"改攻击", L"改充值礼包", L"修改金币", L"修改经验",
          L"进入Vesk论坛", L"刷新游戏", L""}},
        {&app::kExperienceTutorialWindow, L"修改经验教程", {}},
        {&app::kGoldTutorialWindow, L"修改金币方法", {}},
        {&app::kGiftPackTutorialWindow, L"改充值礼包", {}},
        {&app::kAttackTutorialWindow, L"改攻击", {}},
        {&app::kWeaponFlipTutorialWindow, L"改武器翻牌", {}},
    };
    for (const WindowTexts& expected : windows) {
        SCOPED_TRACE(testing::Message() << "window " << expected.caption);
        EXPECT_EQ(win32::WideFromCp936(expected.window->caption), expected.caption);
        for (std::size_t i = 0; i < expected.control_texts.size(); ++i) {
            EXPECT_EQ(win32::WideFromCp936(expected.window->controls[i].text), expected.control_texts[i]);
        }
    }
}

TEST(TextTest, PageCaptionsAndTutorialTextsConvertWhole) {
    const auto& tabs = app::kMainWindow.controls[8];
    ASSERT_EQ(tabs.pages.size(), 2u);
    EXPECT_EQ(win32::WideFromCp936(tabs.pages[0]), L"首页");
    EXPECT_EQ(win32::WideFromCp936(tabs.pages[1]), L"修改游戏");

    EXPECT_EQ(win32::WideFromCp936(app::kAttackTutorialWindow.controls[0].text),
              L"双浮点数搜索 0.10000000000000,对你没看错,12个0，然后把绿色的去掉,全部拉下来改成100,OK");
    EXPECT_EQ(win32::WideFromCp936(app::kWeaponFlipTutorialWindow.controls[0].text),
              L"双浮点数搜索0.00100\r\n拉下来改成1然后进游戏打一盘随便点一个就是,99%可以抽到武器！！！！！！");
}

TEST(TextTest, AnEmptyTextConvertsToAnEmptyString) { EXPECT_EQ(win32::WideFromCp936(""), L""); }

}  // namespace
}  // namespace runtime_test
