#pragma once

// What the end-to-end tests know of the program from the outside: its
// windows' captions and texts, where a copy of it is put for a test, and the
// steps that most tests take to reach a window.

#include <windows.h>

#include <string>
#include <vector>

#include "driver/program.h"

namespace e2e {

inline constexpr wchar_t kLauncherCaption[] = L"Tavric辅助启动器";
inline constexpr wchar_t kLoadHelperButton[] = L"加载辅助";
inline constexpr wchar_t kMainCaption[] = L"Zorvane3";
inline constexpr wchar_t kHomePageCaption[] = L"首页";
inline constexpr wchar_t kModifyPageCaption[] = L"修改游戏";
inline constexpr wchar_t kNotice[] = L"更新的时候再更新更多功能";
inline constexpr wchar_t kForumButton[] = L"进入Vesk论坛";
inline constexpr wchar_t kRefreshButton[] = L"刷新游戏";
inline constexpr wchar_t kExecutableName[] = L"zorvane3.exe";
inline constexpr wchar_t kSkinEngineName[] = L"SkinH_EL.dll";

// The addresses built into the program, as the build chose their hosts.
inline constexpr char kGamePageAddress[] = "http://" ZORVANE_GAME_HOST "/flash/95286.htm";
inline constexpr char kForumAddress[] = "http://" ZORVANE_FORUM_HOST "/forum.php";

// A copy of the program alone in a fresh folder, and another fresh folder to
// start it from, so that the program's folder and the current folder differ.
struct Installation {
    std::wstring program_folder;
    std::wstring current_folder;
    std::wstring executable;

    static Installation Fresh(const std::wstring& program_folder_name = L"program");

    driver::Program Start(const std::vector<std::wstring>& arguments = {}) const;
};

HWND LauncherButton(HWND launcher);

// Clicks the launcher's button and waits for the one MainWindow and for its
// browser's request for the game's page.
HWND OpenMainWindow(const driver::Program& program, HWND launcher);

HWND TabControlOf(HWND main_window);

// An address as the proxy or the browser reports it, with an explicit
// default port (":80") taken out.
std::string WithoutDefaultPort(const std::string& address);

// How many of these proxy lines ask for the game's page.
int GamePageRequests(const std::vector<std::string>& proxy_lines);

}  // namespace e2e
