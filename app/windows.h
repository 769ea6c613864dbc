#pragma once

#include "platform/runtime/window_description.h"

namespace app {

// The seven window descriptions. They are constant data, built in.
extern const runtime::WindowDescription kLauncherWindow;
extern const runtime::WindowDescription kMainWindow;
extern const runtime::WindowDescription kExperienceTutorialWindow;
extern const runtime::WindowDescription kGoldTutorialWindow;
extern const runtime::WindowDescription kGiftPackTutorialWindow;
extern const runtime::WindowDescription kAttackTutorialWindow;
extern const runtime::WindowDescription kWeaponFlipTutorialWindow;

// MainWindow's game browser, the target of the reload request.
inline constexpr char kGameBrowserName[] = "超文本浏览框1";

}  // namespace app
