/*
 * Connects clicks in the launcher and the main window to the platform services carried by the
 * event. Six handlers pass a constant window description to the window service through one shared
 * non-modal helper; the other two send an address to the default browser or a command to the game
 * browser.
 */
#include "app/handlers.h"

#include "app/addresses.h"
#include "app/windows.h"

namespace app {

namespace {

// The browser command that reloads the control's page.
constexpr int kBrowserReload = 4;

void LoadNonModal(const runtime::EventContext& event, const runtime::WindowDescription& window) {
    event.services.windows.LoadWindow(window, /*modal=*/false);
}

}  // namespace

void OnLoadHelperClicked(const runtime::EventContext& event) { LoadNonModal(event, kMainWindow); }

void OnForumClicked(const runtime::EventContext& event) {
    event.services.shell.OpenInDefaultBrowser(kForumAddress);
}

// The target is the event's window plus a control name, so this handler belongs on a control in
// the window that describes that browser.
void OnRefreshGameClicked(const runtime::EventContext& event) {
    event.services.windows.SendBrowserCommand(event.window, kGameBrowserName, kBrowserReload);
}

void OnExperienceTutorialClicked(const runtime::EventContext& event) {
    LoadNonModal(event, kExperienceTutorialWindow);
}

void OnGoldTutorialClicked(const runtime::EventContext& event) {
    LoadNonModal(event, kGoldTutorialWindow);
}

void OnGiftPackTutorialClicked(const runtime::EventContext& event) {
    LoadNonModal(event, kGiftPackTutorialWindow);
}

void OnAttackTutorialClicked(const runtime::EventContext& event) {
    LoadNonModal(event, kAttackTutorialWindow);
}

void OnWeaponFlipTutorialClicked(const runtime::EventContext& event) {
    LoadNonModal(event, kWeaponFlipTutorialWindow);
}

}  // namespace app
