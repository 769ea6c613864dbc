#pragma once

// Window subclassing through window properties: the original procedure and
// the kind of skinned window are kept on the window itself, so one procedure
// serves every skinned window and nothing outlives the window.

#include "platform/win32/win32.h"
#include "platform/skin_engine/skin_resources.h"

namespace skin_engine {

enum class SkinnedKind { kTopLevel = 1, kButton, kTab };

// One message on its way to a skinned window.
struct Message {
    HWND window;
    UINT id;
    WPARAM wparam;
    LPARAM lparam;
    WNDPROC original;

    LRESULT Forward() const { return CallWindowProcW(original, window, id, wparam, lparam); }
};

// Puts the skin's procedure in front of `window`'s own. A window already
// skinned stays as it is.
void Subclass(HWND window, SkinnedKind kind);
bool IsSkinned(HWND window);

// The handlers of each kind, given the skin that is current.
LRESULT HandleTopLevelMessage(const Message& message, const SkinResources& skin);
LRESULT HandleButtonMessage(const Message& message, const SkinResources& skin);
LRESULT HandleTabMessage(const Message& message, const SkinResources& skin);
// Top-level windows' caption bar: WM_NCPAINT, WM_NCACTIVATE, WM_SETTEXT, WM_NCDESTROY.
LRESULT HandleCaptionMessage(const Message& message, const SkinResources& skin);

// A control the engine draws whole: answers WM_ERASEBKGND, WM_PAINT and
// WM_PRINTCLIENT with `paint` and returns true; false for any other message.
using Painter = void (*)(HWND window, HDC dc, const SkinResources& skin);
bool PaintWhole(const Message& message, const SkinResources& skin, Painter paint, LRESULT& result);

// Answers a child's WM_CTLCOLORSTATIC or WM_CTLCOLORBTN with the skin's
// label colours.
LRESULT LabelColors(const Message& message, const SkinResources& skin);

// The skin every skinned window is drawn with; null before the first attach.
const SkinResources* CurrentSkin();

}  // namespace skin_engine
