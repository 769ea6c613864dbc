#include "platform/skin_engine/subclass.h"

namespace skin_engine {

namespace {

constexpr wchar_t kOriginalProcedure[] = L"SkinH.OriginalProcedure";
constexpr wchar_t kKind[] = L"SkinH.Kind";

LRESULT CALLBACK SkinnedProcedure(HWND window, UINT id, WPARAM wparam, LPARAM lparam) {
    const Message message{window, id, wparam, lparam,
                          reinterpret_cast<WNDPROC>(GetPropW(window, kOriginalProcedure))};
    if (!message.original) return DefWindowProcW(window, id, wparam, lparam);
    const auto kind = static_cast<SkinnedKind>(reinterpret_cast<INT_PTR>(GetPropW(window, kKind)));
    if (id == WM_NCDESTROY) {
        // Step out before the window goes. If someone subclassed after us the
        // chain cannot be undone; the window is going all the same.
        if (GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(SkinnedProcedure)) {
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(message.original));
        }
        RemovePropW(window, kOriginalProcedure);
        RemovePropW(window, kKind);
    }
    const SkinResources* skin = CurrentSkin();
    if (!skin) return message.Forward();
    switch (kind) {
    case SkinnedKind::kTopLevel:
        return HandleTopLevelMessage(message, *skin);
    case SkinnedKind::kButton:
        return HandleButtonMessage(message, *skin);
    case SkinnedKind::kTab:
        return HandleTabMessage(message, *skin);
    }
    return message.Forward();
}

}  // namespace

void Subclass(HWND window, SkinnedKind kind) {
    if (IsSkinned(window)) return;
    const auto original = GetWindowLongPtrW(window, GWLP_WNDPROC);
    if (!original) return;
    if (!SetPropW(window, kKind, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(kind))) ||
        !SetPropW(window, kOriginalProcedure, reinterpret_cast<HANDLE>(original))) {
        RemovePropW(window, kKind);
        return;
    }
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SkinnedProcedure));
}

bool IsSkinned(HWND window) {
    // Asked for every window at each attach and for every window created:
    // with the skin's procedure in front, the answer needs no property
    // lookup, which goes to the system's window server. A window subclassed
    // again after us still carries the property.
    if (GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(SkinnedProcedure)) return true;
    return GetPropW(window, kOriginalProcedure) != nullptr;
}

bool PaintWhole(const Message& message, const SkinResources& skin, Painter paint, LRESULT& result) {
    switch (message.id) {
    case WM_ERASEBKGND:
        result = 1;  // painting covers the whole control
        return true;
    case WM_PAINT: {
        PAINTSTRUCT painting;
        HDC dc = BeginPaint(message.window, &painting);
        paint(message.window, dc, skin);
        EndPaint(message.window, &painting);
        result = 0;
        return true;
    }
    case WM_PRINTCLIENT:
        paint(message.window, reinterpret_cast<HDC>(message.wparam), skin);
        result = 0;
        return true;
    default:
        return false;
    }
}

}  // namespace skin_engine
