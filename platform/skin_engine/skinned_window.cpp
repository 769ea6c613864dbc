// Top-level windows: the client background and the colours of the labels and
// other statics on it.

#include "platform/skin_engine/subclass.h"

namespace skin_engine {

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
        return LabelColors(reinterpret_cast<HDC>(message.wparam), skin);
    case WM_CTLCOLORDLG:
        return reinterpret_cast<LRESULT>(skin.window_brush());
    default:
        return message.Forward();
    }
}

}  // namespace skin_engine
