/*
 * Compares the program's window descriptions, constant data about windows and their controls, with
 * tables of expected values. Controls are looked up by name through FindControl, or by index where
 * their order is what counts. Other tests check relations between the numbers, such as controls
 * fitting inside the tab strip without overlapping. The last ones check the tutorial texts by byte
 * length and fragments, and the web addresses by their beginning and end.
 */
#include <algorithm>
#include <cstring>
#include <string_view>

#include <gtest/gtest.h>

#include "app/addresses.h"
#include "app/handlers.h"
#include "app/windows.h"
#include "skin/skin_application.h"

namespace {

using runtime::ControlDescription;
using runtime::ControlKind;
using runtime::WindowDescription;

// Returns the first control with that name, or null. Names repeat between windows: 按钮1 exists in
// both the launcher and the main window, so the window has to be given too. The pointer refers to
// the window's own list.
const ControlDescription* FindControl(const WindowDescription& window, std::string_view name) {
    for (const auto& control : window.controls)
        if (name == control.name) return &control;
    return nullptr;
}

// `controls` is the expected number of controls; their details are checked in the tests below.
struct WindowRow {
    const WindowDescription* window;
    const char* caption;
    int width, height;
    std::size_t controls;
};

TEST(WindowDescriptions, WindowsHaveTheirCaptionsSizesAndSharedStyle) {
    const WindowRow rows[] = {
        {&app::kLauncherWindow, "Tavric辅助启动器", 187, 163, 1},
        {&app::kMainWindow, "Zorvane3", 962, 674, 10},
        {&app::kExperienceTutorialWindow, "修改经验教程", 380, 250, 1},
        {&app::kGoldTutorialWindow, "修改金币方法", 380, 250, 1},
        {&app::kGiftPackTutorialWindow, "改充值礼包", 380, 250, 1},
        {&app::kAttackTutorialWindow, "改攻击", 380, 250, 1},
        {&app::kWeaponFlipTutorialWindow, "改武器翻牌", 380, 250, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caption);
        EXPECT_STREQ(row.window->caption, row.caption);
        EXPECT_EQ(row.window->position.x, 50);
        EXPECT_EQ(row.window->position.y, 50);
        EXPECT_EQ(row.window->size.width, row.width);
        EXPECT_EQ(row.window->size.height, row.height);
        EXPECT_EQ(row.window->controls.size(), row.controls);
        // Compares the pointers, so the windows have to share one style object; an equal copy
        // would fail.
        EXPECT_EQ(row.window->styles, app::kLauncherWindow.styles) << "one style for all windows";
        // Only the main window has a creation handler, and the others must hold null.
        EXPECT_EQ(row.window->on_created, row.window == &app::kMainWindow ? &skin::OnMainWindowCreated : nullptr);
    }
    // Looking at one window's style is enough here, because the loop has shown that the others use
    // the same one.
    const auto& label_font = app::kLauncherWindow.styles->label.font;
    EXPECT_STREQ(label_font.face, "微软雅黑");
    EXPECT_EQ(label_font.height, 16);
    EXPECT_EQ(label_font.weight, 700);
    EXPECT_EQ(label_font.charset, 134);
    EXPECT_FALSE(app::kLauncherWindow.styles->window.resizable);
}

// A null `parent` goes with page -1 and a position in the window itself. With a parent, left and
// top count from the tab control's corner, and `page` is an index into its pages.
struct ControlRow {
    const WindowDescription* window;
    const char* name;
    ControlKind kind;
    int left, top, width, height;
    const char* parent;
    int page;
    const char* text;
    runtime::Handler on_click;
};

TEST(WindowDescriptions, ControlsStandWhereTheTablesPutThem) {
    constexpr auto B = ControlKind::Button;
    constexpr auto L = ControlKind::Label;
    const char* tabs = "选择夹1";
    const ControlRow rows[] = {
        {&app::kLauncherWindow, "按钮1", B, 0, 0, 184, 136, nullptr, -1, "加载辅助", app::OnLoadHelperClicked},
        {&app::kMainWindow, "超文本浏览框1", ControlKind::Browser, -16, -72, 992, 640, nullptr, -1,
         app::kGamePageAddress, nullptr},
        {&app::kMainWindow, "选择夹1", ControlKind::TabControl, 0, 552, 960, 96, nullptr, -1, "", nullptr},
        {&app::kMainWindow, "标签1", L, 328, 32, 96, 48, tabs, 0, "更新的时候再更新更多功能", nullptr},
        {&app::kMainWindow, "按钮2", B, 160, 32, 104, 48, tabs, 0, "进入Vesk论坛", app::OnForumClicked},
        {&app::kMainWindow, "按钮1", B, 32, 32, 104, 48, tabs, 0, "刷新游戏", app::OnRefreshGameClicked},
        {&app::kMainWindow, "按钮3", B, 24, 40, 96, 40, tabs, 1, "修改经验", app::OnExperienceTutorialClicked},
        {&app::kMainWindow, "按钮4", B, 152, 40, 104, 40, tabs, 1, "修改金币", app::OnGoldTutorialClicked},
        {&app::kMainWindow, "按钮5", B, 288, 40, 96, 40, tabs, 1, "改充值礼包", app::OnGiftPackTutorialClicked},
        {&app::kMainWindow, "按钮6", B, 416, 40, 112, 40, tabs, 1, "改攻击", app::OnAttackTutorialClicked},
        {&app::kMainWindow, "按钮7", B, 560, 40, 112, 40, tabs, 1, "改翻牌武器", app::OnWeaponFlipTutorialClicked},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.window->caption) + " / " + row.name);
        const ControlDescription* control = FindControl(*row.window, row.name);
        // A misspelt or missing name has to stop the test here, before the pointer is used.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->kind, row.kind);
        EXPECT_EQ(control->rect.left, row.left);
        EXPECT_EQ(control->rect.top, row.top);
        EXPECT_EQ(control->rect.width, row.width);
        EXPECT_EQ(control->rect.height, row.height);
        if (row.parent == nullptr) {
            EXPECT_EQ(control->parent, nullptr);
        } else {
            ASSERT_NE(control->parent, nullptr);
            // Compares the text, since the parent is given by name and not by a pointer to its
            // description.
            EXPECT_STREQ(control->parent, row.parent);
        }
        EXPECT_EQ(control->page, row.page);
        // For the browser control the text is the address of the page, not a caption.
        EXPECT_STREQ(control->text, row.text);
        // Null is expected for the browser, the tab control and the label, which have no click
        // handler.
        EXPECT_EQ(control->on_click, row.on_click);
    }
}

// The position in the list is the drawing order, so this test goes by index. The browser comes
// last and therefore lies beneath the tab control that overlaps it.
TEST(WindowDescriptions, MainWindowListsItsControlsFromTheTopOfTheDrawingOrderDown) {
    const char* expected[] = {"按钮7", "标签1", "按钮6", "按钮5", "按钮4",
                              "按钮3", "按钮2", "按钮1", "选择夹1", "超文本浏览框1"};
    ASSERT_EQ(app::kMainWindow.controls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_STREQ(app::kMainWindow.controls[i].name, expected[i]);

    const auto* tabs = FindControl(app::kMainWindow, "选择夹1");
    // The controls refer to these pages by index, 0 and 1, so swapping the captions would put the
    // buttons under the wrong heading.
    ASSERT_EQ(tabs->pages.size(), 2u);
    EXPECT_STREQ(tabs->pages[0], "首页");
    EXPECT_STREQ(tabs->pages[1], "修改游戏");
}

TEST(WindowDescriptions, PageControlsFitInsideTheTabStripWithoutOverlapping) {
    const auto* tabs = FindControl(app::kMainWindow, "选择夹1");
    // The strip ends at 552 + 96 = 648, which is 26 less than the window height of 674.
    EXPECT_EQ(tabs->rect.top + tabs->rect.height, app::kMainWindow.size.height - 26);
    const auto* browser = FindControl(app::kMainWindow, "超文本浏览框1");
    // The browser ends at -72 + 640 = 568 and the strip starts at 552, which leaves 16 of overlap.
    // Moving or resizing either one changes this.
    EXPECT_EQ(browser->rect.top + browser->rect.height - tabs->rect.top, 16) << "browser reaches under the tabs";

    std::vector<const ControlDescription*> on_page[2];
    for (const auto& control : app::kMainWindow.controls) {
        // Leaves out the browser and the tab control itself, which sit directly in the window.
        if (control.parent == nullptr) continue;
        SCOPED_TRACE(control.name);
        // Has to stop the test on failure, because the page is used below as an index into an
        // array of two.
        ASSERT_TRUE(control.page == 0 || control.page == 1);
        EXPECT_GE(control.rect.top, 32);
        // The lowest edges reach the limit exactly: 32 + 48 on the first page and 40 + 40 on the
        // second.
        EXPECT_LE(control.rect.top + control.rect.height, 80);
        EXPECT_GE(control.rect.left, 0);
        EXPECT_LE(control.rect.left + control.rect.width, tabs->rect.width);
        on_page[control.page].push_back(&control);
    }
    // Pages are checked separately because controls on different pages may cover the same area:
    // 按钮1 spans 32 to 136 on page 0, and 按钮3 spans 24 to 120 on page 1.
    for (const auto& page : on_page) {
        for (std::size_t i = 0; i < page.size(); ++i) {
            for (std::size_t j = i + 1; j < page.size(); ++j) {
                const auto& a = page[i]->rect;
                const auto& b = page[j]->rect;
                // Two rectangles are apart when one ends at or before the start of the other on
                // either axis, so touching edges are allowed. 按钮4 ends at 152 + 104 = 256, before
                // 按钮5 starts at 288.
                const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                                   a.top + a.height <= b.top || b.top + b.height <= a.top;
                EXPECT_TRUE(apart) << page[i]->name << " overlaps " << page[j]->name;
            }
        }
    }
}

// Counts complete \r\n pairs only, so a lone \n adds nothing. The search resumes two characters
// on: "\r\n\r\n" gives 2.
int CountLineBreaks(std::string_view text) {
    int count = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) ++count;
    return count;
}

// The lengths hold only when the literals are compiled to code page 936, where a Chinese character
// takes two bytes; UTF-8 would use three. The fragments in this table need the same encoding to be
// found.
TEST(WindowDescriptions, TutorialLabelsHoldTheirTextsByteForByte) {
    struct Row {
        const WindowDescription* window;
        std::size_t bytes;
        int line_breaks;
        const char* must_contain;
    } rows[] = {
        {&app::kExperienceTutorialWindow, 273, 3, "了。\r\n\r\n例：\r\n"},
        {&app::kGoldTutorialWindow, 188, 9, "例子\r\n\r\n\r\n\r\n例："},
        {&app::kGiftPackTutorialWindow, 135, 5, "例子\r\n\r\n\r\n\r\n例："},
        {&app::kAttackTutorialWindow, 85, 0, "搜索 0.10000000000000,对你没看错,12个0，"},
        {&app::kWeaponFlipTutorialWindow, 90, 1, "搜索0.00100\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.window->caption);
        // Guards the access to controls[0] in the next line.
        ASSERT_EQ(row.window->controls.size(), 1u);
        const auto& label = row.window->controls[0];
        EXPECT_EQ(label.kind, ControlKind::Label);
        EXPECT_STREQ(label.name, "标签1");
        EXPECT_EQ(label.rect.left, 0);
        EXPECT_EQ(label.rect.top, 0);
        EXPECT_EQ(label.rect.width, 376);
        EXPECT_EQ(label.rect.height, 224);
        EXPECT_EQ(label.parent, nullptr);
        EXPECT_EQ(std::strlen(label.text), row.bytes) << "code page 936 bytes";
        EXPECT_EQ(CountLineBreaks(label.text), row.line_breaks);
        // Fixes where the line breaks stand within the text, which their number alone does not
        // show.
        EXPECT_NE(std::string_view(label.text).find(row.must_contain), std::string_view::npos);
    }
    // Trailing line breaks are easily lost in editing, so the end of this text is checked
    // separately.
    EXPECT_TRUE(std::string_view(app::kGoldTutorialWindow.controls[0].text).ends_with("就行了\r\n\r\n"));
    // Holds for the whole text: it may not contain a single ASCII space.
    EXPECT_EQ(std::string_view(app::kWeaponFlipTutorialWindow.controls[0].text).find(' '), std::string_view::npos);
}

// Checks only the scheme and the end of each address, so a change of host name in between would
// pass.
TEST(WindowDescriptions, AddressesUseThePlainWebAndTheirPaths) {
    EXPECT_TRUE(std::string_view(app::kGamePageAddress).starts_with("http://"));
    EXPECT_TRUE(std::string_view(app::kGamePageAddress).ends_with("/flash/95286.htm"));
    EXPECT_TRUE(std::string_view(app::kForumAddress).starts_with("http://"));
    EXPECT_TRUE(std::string_view(app::kForumAddress).ends_with("/forum.php"));
}

}  // namespace
