// Top-level windows: the client background, the colours of the labels and
// other statics on it, and the caption bar.

#include "platform/skin_engine/subclass.h"

namespace skin_engine {

namespace {

bool IsSkinnedTab(HWND window) {
    wchar_t name[32];
    return IsSkinned(window) && GetClassNameW(window, name, 32) && lstrcmpiW(name, WC_TABCONTROLW) == 0;
}

// A tab control among `child`'s siblings that lies under its centre: pages
// place their controls over the tab control, not inside it.
HWND TabControlUnder(HWND child) {
    RECT box;
    GetWindowRect(child, &box);
    const POINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    for (HWND sibling = GetWindow(GetParent(child), GW_CHILD); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        RECT sibling_box;
        if (sibling != child && GetWindowRect(sibling, &sibling_box) && PtInRect(&sibling_box, centre) &&
            IsSkinnedTab(sibling)) {
            return sibling;
        }
    }
    return nullptr;
}

}  // namespace

LRESULT LabelColors(const Message& message, const SkinResources& skin) {
    const auto dc = reinterpret_cast<HDC>(message.wparam);
    const auto child = reinterpret_cast<HWND>(message.lparam);
    SetTextColor(dc, skin.palette().label_text);
    SetBkMode(dc, TRANSPARENT);
    if (skin.palette().label_background != skin.palette().window_background) {
        SetBkColor(dc, skin.palette().label_background);
        return reinterpret_cast<LRESULT>(skin.label_brush());
    }
    // A label of the window's own background shows what lies under it: the
    // tab control it stands on, or the window's texture, aligned with the
    // parent so that no box shows.
    if (IsSkinnedTab(message.window) || TabControlUnder(child)) {
        SetBkColor(dc, skin.palette().tab_background);
        return reinterpret_cast<LRESULT>(skin.tab_brush());
    }
    POINT origin{0, 0};
    MapWindowPoints(child, message.window, &origin, 1);
    SetBrushOrgEx(dc, -origin.x, -origin.y, nullptr);
    SetBkColor(dc, skin.palette().window_background);
    return reinterpret_cast<LRESULT>(skin.window_brush());
}

LRESULT HandleTopLevelMessage(const Message& message, const SkinResources& skin) {
    switch (message.id) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(message.window, &client);
        FillRect(reinterpret_cast<HDC>(message.wparam), &client, skin.window_brush());
        return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return LabelColors(message, skin);
    case WM_CTLCOLORDLG:
        return reinterpret_cast<LRESULT>(skin.window_brush());
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_SETTEXT:
    case WM_NCDESTROY:
        return HandleCaptionMessage(message, skin);
    default:
        return message.Forward();
    }
}

}  // namespace skin_engine
