#include "platform/skin_engine/window_tracker.h"

#include "platform/skin_engine/subclass.h"

namespace skin_engine {

namespace {

// What the engine does with a window. It paints only top-level windows, push
// buttons and tab controls; the other children of those draw themselves and
// may ask their parent for colours (statics, labels of any class, check
// boxes), so they are only repainted when the skin changes. The web browser
// is never touched.
enum class Role {
    kIgnored,
    kTopLevel,
    kButton,
    kTab,
    kColoured,
};

constexpr int kClassNameCapacity = 64;
constexpr const wchar_t* kBrowserClasses[] = {L"Shell Embedding", L"Shell DocObject View",
                                              L"Internet Explorer_Server"};

HHOOK creation_hook = nullptr;

bool IsClass(const wchar_t* name, const wchar_t* expected) { return lstrcmpiW(name, expected) == 0; }

Role RoleOf(HWND window, LONG style, HWND parent) {
    wchar_t name[kClassNameCapacity];
    if (!GetClassNameW(window, name, kClassNameCapacity)) return Role::kIgnored;
    if (!(style & WS_CHILD)) {
        // Overlapped and captioned windows only: no tooltips, menus, IME or
        // message-only helper windows.
        if (parent == HWND_MESSAGE) return Role::kIgnored;
        const bool captioned = !(style & WS_POPUP) || (style & WS_CAPTION) == WS_CAPTION;
        return captioned ? Role::kTopLevel : Role::kIgnored;
    }
    // A child is ours only where its parent is: nothing inside the browser.
    if (!parent || !IsSkinned(parent)) return Role::kIgnored;
    if (IsClass(name, WC_TABCONTROLW)) return Role::kTab;
    if (IsClass(name, L"Button")) {
        const LONG type = style & BS_TYPEMASK;
        const bool push = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
        return push && !(style & (BS_BITMAP | BS_ICON)) ? Role::kButton : Role::kColoured;
    }
    for (const wchar_t* browser_class : kBrowserClasses) {
        if (IsClass(name, browser_class)) return Role::kIgnored;
    }
    return Role::kColoured;
}

Role RoleOf(HWND window) { return RoleOf(window, GetWindowLongW(window, GWL_STYLE), GetParent(window)); }

// Subclasses a window of a role the engine paints; true for every role it
// draws or colours.
bool Adopt(HWND window, Role role) {
    switch (role) {
    case Role::kTopLevel:
        Subclass(window, SkinnedKind::kTopLevel);
        return true;
    case Role::kButton:
        Subclass(window, SkinnedKind::kButton);
        return true;
    case Role::kTab:
        Subclass(window, SkinnedKind::kTab);
        return true;
    case Role::kColoured:
        return true;
    case Role::kIgnored:
        break;
    }
    return false;
}

void AdoptChildren(HWND parent) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const Role role = RoleOf(child);
        if (!Adopt(child, role)) continue;
        // A hidden window is painted whole when it is shown: it needs no repaint now.
        if (IsWindowVisible(child)) InvalidateRect(child, nullptr, TRUE);
        // Only the windows the engine subclasses may hold children it draws.
        if (role != Role::kColoured && IsSkinned(child)) AdoptChildren(child);
    }
}

BOOL CALLBACK AdoptTopLevel(HWND window, LPARAM) {
    if (Adopt(window, RoleOf(window))) {
        AdoptChildren(window);
        if (IsWindowVisible(window)) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    return TRUE;
}

LRESULT CALLBACK CreationHook(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HCBT_CREATEWND) {
        const auto window = reinterpret_cast<HWND>(wparam);
        const CREATESTRUCTW& create = *reinterpret_cast<CBT_CREATEWNDW*>(lparam)->lpcs;
        Adopt(window, RoleOf(window, create.style, create.hwndParent));
    }
    return CallNextHookEx(creation_hook, code, wparam, lparam);
}

}  // namespace

void SkinThreadWindows() { EnumThreadWindows(GetCurrentThreadId(), AdoptTopLevel, 0); }

bool HookWindowCreation(HMODULE engine) {
    if (!creation_hook) creation_hook = SetWindowsHookExW(WH_CBT, CreationHook, engine, GetCurrentThreadId());
    return creation_hook != nullptr;
}

}  // namespace skin_engine
