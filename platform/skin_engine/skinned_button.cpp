// Push buttons, painted whole: the face of the current state (normal, hot,
// pressed, disabled) and the caption centred in the button's own font.

#include "platform/skin_engine/subclass.h"

namespace skin_engine {

namespace {

// Window property that is set while the pointer is over the button. It keeps the hot state with
// the window itself, so no table of buttons is needed.
constexpr wchar_t kHot[] = L"SkinH.Hot";
constexpr int kCaptionCapacity = 256;

// The order of the tests is the priority: a disabled button never looks hot, and a pressed one
// shows as pressed although the pointer is over it.
ButtonState StateOf(HWND button) {
    if (!IsWindowEnabled(button)) return kButtonDisabled;
    if (SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) return kButtonPressed;
    if (GetPropW(button, kHot)) return kButtonHot;
    return kButtonNormal;
}

void Paint(HWND button, HDC dc, const SkinResources& skin) {
    RECT box;
    GetClientRect(button, &box);
    const ButtonState state = StateOf(button);
    const Image& face = skin.button_face(state);
    // Decided per state, so a skin may have an image for one state and plain colours for another.
    if (face.empty()) {
        FillColor(dc, box, skin.palette().button_face[state]);
        FrameColor(dc, box, skin.palette().border);
    } else {
        DrawImage(dc, box, face);
    }

    wchar_t caption[kCaptionCapacity];
    const int length = GetWindowTextW(button, caption, kCaptionCapacity);
    const Selection font(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(button, WM_GETFONT, 0, 0)));
    const COLORREF previous_color = SetTextColor(dc, skin.palette().button_text[state]);
    const int previous_mode = SetBkMode(dc, TRANSPARENT);
    RECT text_box = box;
    if (state == kButtonPressed) OffsetRect(&text_box, 1, 1);
    const bool multiline = GetWindowLongW(button, GWL_STYLE) & BS_MULTILINE;
    DrawTextW(dc, caption, length, &text_box,
              DT_CENTER | DT_VCENTER | (multiline ? DT_WORDBREAK : DT_SINGLELINE));
    SetBkMode(dc, previous_mode);
    SetTextColor(dc, previous_color);

    // The focus mark is drawn only while the window's UI state does not hide it. DrawFocusRect
    // inverts pixels, so it must run once, over a freshly painted face.
    const bool focus_hidden = SendMessageW(button, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS;
    if (GetFocus() == button && !focus_hidden) {
        InflateRect(&box, -3, -3);
        DrawFocusRect(dc, &box);
    }
}

// The system's button procedure paints at once, outside WM_PAINT, when its
// state, text, focus or enabling changes. With redrawing switched off for the
// call that painting is skipped, and the skinned face is painted instead.
LRESULT ForwardWithoutDrawing(const Message& message) {
    // A hidden button is forwarded as it is, because switching redrawing back on sets WS_VISIBLE
    // and would make it show.
    if (!(GetWindowLongW(message.window, GWL_STYLE) & WS_VISIBLE)) return message.Forward();
    DefWindowProcW(message.window, WM_SETREDRAW, FALSE, 0);
    const LRESULT result = message.Forward();
    DefWindowProcW(message.window, WM_SETREDRAW, TRUE, 0);
    // This must follow the switch back on, since invalidating is lost while redrawing is off. No
    // erase is asked for, as Paint covers the whole client area.
    InvalidateRect(message.window, nullptr, FALSE);
    return result;
}

}  // namespace

LRESULT HandleButtonMessage(const Message& message, const SkinResources& skin) {
    LRESULT painted = 0;
    if (PaintWhole(message, skin, Paint, painted)) return painted;
    switch (message.id) {
    case WM_MOUSEMOVE:
        // Moves arrive in a stream, so only the first after entering repaints and asks for
        // WM_MOUSELEAVE. That request is good for one leave; removing the property there lets the
        // next entry ask again.
        if (!GetPropW(message.window, kHot)) {
            SetPropW(message.window, kHot, reinterpret_cast<HANDLE>(1));
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, message.window, 0};
            TrackMouseEvent(&track);
            InvalidateRect(message.window, nullptr, FALSE);
        }
        return message.Forward();
    case WM_MOUSELEAVE:
        RemovePropW(message.window, kHot);
        InvalidateRect(message.window, nullptr, FALSE);
        return message.Forward();
    // A button destroyed under the pointer may get no WM_MOUSELEAVE, so its property is removed
    // here as well.
    case WM_NCDESTROY:
        RemovePropW(message.window, kHot);
        return message.Forward();
    case BM_SETSTATE:
    case BM_SETCHECK:
    case BM_SETSTYLE:
    case WM_ENABLE:
    case WM_SETTEXT:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE:
        return ForwardWithoutDrawing(message);
    default:
        return message.Forward();
    }
}

}  // namespace skin_engine
