#pragma once

// What every control kind is created from: an args struct in, a window out.
// Child windows belong to their top-level window, which destroys them with
// itself, so the returned handles are not owned.

#include "platform/win32/win32.h"

namespace win32 {

struct ControlArgs {
    HWND parent = nullptr;
    RECT rect{};  // in the parent's client coordinates
    const wchar_t* text = L"";
    int id = 0;
    HFONT font = nullptr;
    bool visible = true;
};

// The style bits all child controls share: siblings never paint over each
// other, so the drawing order decides what shows where controls overlap.
inline DWORD ChildStyle(const ControlArgs& args) {
    return WS_CHILD | WS_CLIPSIBLINGS | (args.visible ? WS_VISIBLE : 0);
}

inline HWND CreateChild(const wchar_t* window_class, DWORD style, const ControlArgs& args) {
    const RECT& r = args.rect;
    HWND control = CreateWindowExW(0, window_class, args.text, ChildStyle(args) | style, r.left, r.top,
                                   r.right - r.left, r.bottom - r.top, args.parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.id)),
                                   reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(args.parent, GWLP_HINSTANCE)),
                                   nullptr);
    if (control && args.font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(args.font), FALSE);
    return control;
}

}  // namespace win32
