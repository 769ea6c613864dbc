/*
 * Makes fonts and system libraries on first use and hands the same ones out on later calls. The
 * fonts stay owned here, so callers get plain handles that they must not delete. Entries of
 * comctl32 and shell32 are looked up by name at run time, and a missing library or entry is passed
 * over without an error.
 */
#include "platform/win32/shared_resources.h"

#include <algorithm>
#include <string_view>

#include "platform/win32/button.h"
#include "platform/win32/label.h"

namespace win32 {

namespace {

using InitCommonControlsExFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, const wchar_t*, const wchar_t*, const wchar_t*,
                                                const wchar_t*, int);

bool SameFont(const runtime::Font& a, const runtime::Font& b) {
    return std::string_view(a.face) == std::string_view(b.face) && a.height == b.height && a.weight == b.weight &&
           a.charset == b.charset;
}

}  // namespace

HFONT SharedResources::ButtonFont() {
    if (!button_font_) button_font_ = CreateButtonFont();
    return button_font_.get();
}

HFONT SharedResources::LabelFont(const runtime::Font& font) {
    // A linear search over the fonts made so far: two descriptions that differ only in weight, say
    // 400 and 700, get an entry each.
    const auto made =
        std::ranges::find_if(label_fonts_, [&](const auto& entry) { return SameFont(entry.first, font); });
    if (made != label_fonts_.end()) return made->second.get();
    return label_fonts_.emplace_back(font, CreateLabelFont(font)).second.get();
}

void SharedResources::PrepareTabControls() {
    // Tests the library, not the registration: a failed load leaves it empty, so the next call
    // tries again.
    if (common_controls_) return;
    common_controls_ = LoadedLibrary::LoadSystem(L"comctl32.dll");
    if (const auto initialize = common_controls_.Find<InitCommonControlsExFunction>("InitCommonControlsEx")) {
        INITCOMMONCONTROLSEX controls{};
        controls.dwSize = sizeof controls;
        controls.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES;
        initialize(&controls);
    }
}

void SharedResources::PrepareBrowsers() {
    if (!ole_) ole_.emplace();
}

void SharedResources::OpenInDefaultBrowser(const wchar_t* address) {
    // The shell may hand the address on through COM objects of its own.
    PrepareBrowsers();
    if (!shell_) shell_ = LoadedLibrary::LoadSystem(L"shell32.dll");
    if (const auto execute = shell_.Find<ShellExecuteFunction>("ShellExecuteW")) {
        execute(nullptr, L"open", address, nullptr, nullptr, SW_SHOWNORMAL);
    }
}

}  // namespace win32
