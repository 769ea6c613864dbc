#pragma once

#include "platform/runtime/runtime.h"

namespace app {

// Each handler makes exactly one request of the platform and returns.
void OnLoadHelperClicked(const runtime::EventContext& event);
void OnForumClicked(const runtime::EventContext& event);
void OnRefreshGameClicked(const runtime::EventContext& event);
void OnExperienceTutorialClicked(const runtime::EventContext& event);
void OnGoldTutorialClicked(const runtime::EventContext& event);
void OnGiftPackTutorialClicked(const runtime::EventContext& event);
void OnAttackTutorialClicked(const runtime::EventContext& event);
void OnWeaponFlipTutorialClicked(const runtime::EventContext& event);

}  // namespace app
