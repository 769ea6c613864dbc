/*
 * Holds the constant tables that describe the launcher, the main window and the five tutorial
 * windows. A window description refers to a control table and to one shared style sheet, and
 * button entries carry the handler to call on a click. Those handlers load further descriptions
 * from here, which is how the launcher leads to the main window and the main window to the
 * tutorials.
 */
#include "app/windows.h"

#include "app/addresses.h"
#include "app/handlers.h"
#include "app/tutorial_texts.h"
#include "skin/skin_application.h"

namespace app {

namespace {

using runtime::ControlDescription;
using runtime::ControlKind;
using runtime::Rect;
using runtime::WindowDescription;

constexpr int kGb2312Charset = 134;

// Every window here points to this one sheet, so a change shows in all of them. The empty braces
// leave the button style at its defaults.
constexpr runtime::StyleSheet kSharedStyles{
    .window = {.resizable = false, .minimize_box = true},
    .button = {},
    .label = {.font = {.face = "微软雅黑", .height = 16, .weight = 700, .charset = kGb2312Charset}},
};

constexpr runtime::Point kWindowPosition{50, 50};

constexpr ControlKind kButton = ControlKind::Button;
constexpr ControlKind kLabel = ControlKind::Label;

// LauncherWindow: one button covering the client area.
constexpr ControlDescription kLauncherControls[] = {
    {.kind = kButton, .name = "按钮1", .rect = {0, 0, 184, 136}, .text = "加载辅助",
     .on_click = OnLoadHelperClicked},
};

// MainWindow. Controls are listed from the top of the drawing order down:
// the page controls above the tab control, the tab control above the browser.
// Page controls are placed relative to the tab control's whole rectangle.
constexpr char kTabs[] = "选择夹1";
// Zero-based positions in kMainPages: reordering the captions there without changing these puts
// the buttons on the wrong page. The benchmark also clicks tab 1 to reach the modify page.
constexpr int kHomePage = 0;
constexpr int kModifyPage = 1;
constexpr const char* kMainPages[] = {"首页", "修改游戏"};

// With the tab control at {0, 552}, the button at {560, 40} lands at client point 560, 592. The
// browser ends at -72 + 640 = 568, so it overlaps the tab control by 16 pixels and the listing
// order decides which is seen there. Names repeat between windows, so a name identifies a control
// only together with its window.
constexpr ControlDescription kMainControls[] = {
    {.kind = kButton, .name = "按钮7", .rect = {560, 40, 112, 40}, .parent = kTabs, .page = kModifyPage,
     .text = "改翻牌武器", .on_click = OnWeaponFlipTutorialClicked},
    {.kind = kLabel, .name = "标签1", .rect = {328, 32, 96, 48}, .parent = kTabs, .page = kHomePage,
     .text = "更新的时候再更新更多功能"},
    {.kind = kButton, .name = "按钮6", .rect = {416, 40, 112, 40}, .parent = kTabs, .page = kModifyPage,
     .text = "改攻击", .on_click = OnAttackTutorialClicked},
    {.kind = kButton, .name = "按钮5", .rect = {288, 40, 96, 40}, .parent = kTabs, .page = kModifyPage,
     .text = "改充值礼包", .on_click = OnGiftPackTutorialClicked},
    {.kind = kButton, .name = "按钮4", .rect = {152, 40, 104, 40}, .parent = kTabs, .page = kModifyPage,
     .text = "修改金币", .on_click = OnGoldTutorialClicked},
    {.kind = kButton, .name = "按钮3", .rect = {24, 40, 96, 40}, .parent = kTabs, .page = kModifyPage,
     .text = "修改经验", .on_click = OnExperienceTutorialClicked},
    {.kind = kButton, .name = "按钮2", .rect = {160, 32, 104, 48}, .parent = kTabs, .page = kHomePage,
     .text = "进入Vesk论坛", .on_click = OnForumClicked},
    {.kind = kButton, .name = "按钮1", .rect = {32, 32, 104, 48}, .parent = kTabs, .page = kHomePage,
     .text = "刷新游戏", .on_click = OnRefreshGameClicked},
    {.kind = ControlKind::TabControl, .name = kTabs, .rect = {0, 552, 960, 96}, .pages = kMainPages},
    {.kind = ControlKind::Browser, .name = kGameBrowserName, .rect = {-16, -72, 992, 640},
     .text = kGamePageAddress},
};

// A tutorial window: one label filling the client area.
template <const char* Text>
constexpr ControlDescription kTutorialControls[] = {
    {.kind = kLabel, .name = "标签1", .rect = {0, 0, 376, 224}, .text = Text},
};

constexpr WindowDescription Tutorial(const char* caption, std::span<const ControlDescription> controls) {
    return {.caption = caption, .position = kWindowPosition, .size = {380, 250}, .styles = &kSharedStyles,
            .controls = controls};
}

}  // namespace

// A constexpr object has internal linkage by default; the extern declarations in the included
// app/windows.h are what let other files link to these definitions.
constexpr WindowDescription kLauncherWindow{
    .caption = "Tavric辅助启动器", .position = kWindowPosition, .size = {187, 163},
    .styles = &kSharedStyles, .controls = kLauncherControls};

constexpr WindowDescription kMainWindow{
    .caption = "Zorvane3", .position = kWindowPosition, .size = {962, 674},
    .styles = &kSharedStyles, .controls = kMainControls, .on_created = skin::OnMainWindowCreated};

// The text is a template argument, so each text gets its own static one-label table. A string
// literal cannot be such an argument, hence the named arrays.
constexpr WindowDescription kExperienceTutorialWindow =
    Tutorial("修改经验教程", kTutorialControls<kExperienceTutorialText>);
constexpr WindowDescription kGoldTutorialWindow = Tutorial("修改金币方法", kTutorialControls<kGoldTutorialText>);
constexpr WindowDescription kGiftPackTutorialWindow =
    Tutorial("改充值礼包", kTutorialControls<kGiftPackTutorialText>);
constexpr WindowDescription kAttackTutorialWindow = Tutorial("改攻击", kTutorialControls<kAttackTutorialText>);
// The caption orders its words differently from the button that opens it, and the benchmark looks
// for both strings.
constexpr WindowDescription kWeaponFlipTutorialWindow =
    Tutorial("改武器翻牌", kTutorialControls<kWeaponFlipTutorialText>);

}  // namespace app
