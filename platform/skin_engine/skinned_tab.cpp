// Tab controls: the background, each tab (the selected one in its own colour)
// and the tab captions in the control's font. The pages' controls are the
// control's siblings, so all of the control's own area is painted here.

#include "platform/skin_engine/subclass.h"

namespace skin_engine {

namespace {

constexpr int kCaptionCapacity = 128;
// The selected tab stands out by this much, as the system draws it.
constexpr int kSelectedLift = 2;
// How much of the tab face's bevel shows around the selected tab's centre.
constexpr int kFaceEdge = 3;

void PaintTab(HWND tab_control, HDC dc, int index, bool selected, const SkinResources& skin) {
    RECT box;
    if (!SendMessageW(tab_control, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&box))) return;
    if (selected) {
        // Raised: the skin's tab face around a centre in the selected colour.
        InflateRect(&box, kSelectedLift, kSelectedLift);
        DrawImage(dc, box, skin.tab_face());
        RECT centre = box;
        InflateRect(&centre, -kFaceEdge, -kFaceEdge);
        FillColor(dc, skin.tab_face().empty() ? box : centre, skin.palette().tab_selected);
    } else {
        FillColor(dc, box, skin.palette().tab_background);
    }
    FrameColor(dc, box, skin.palette().border);

    wchar_t caption[kCaptionCapacity] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption;
    item.cchTextMax = kCaptionCapacity;
    SendMessageW(tab_control, TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item));
    DrawTextW(dc, caption, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void Paint(HWND tab_control, HDC dc, const SkinResources& skin) {
    RECT client;
    GetClientRect(tab_control, &client);
    FillColor(dc, client, skin.palette().tab_background);
    RECT page = client;
    SendMessageW(tab_control, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
    InflateRect(&page, 1, 1);
    FrameColor(dc, page, skin.palette().border);

    const Selection font(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(tab_control, WM_GETFONT, 0, 0)));
    const COLORREF previous_color = SetTextColor(dc, skin.palette().tab_text);
    const int previous_mode = SetBkMode(dc, TRANSPARENT);
    const int count = static_cast<int>(SendMessageW(tab_control, TCM_GETITEMCOUNT, 0, 0));
    const int selected = static_cast<int>(SendMessageW(tab_control, TCM_GETCURSEL, 0, 0));
    for (int index = 0; index < count; ++index) {
        if (index != selected) PaintTab(tab_control, dc, index, false, skin);
    }
    // Last, so its raised edges lie over its neighbours'.
    if (selected >= 0 && selected < count) PaintTab(tab_control, dc, selected, true, skin);
    SetBkMode(dc, previous_mode);
    SetTextColor(dc, previous_color);
}

}  // namespace

LRESULT HandleTabMessage(const Message& message, const SkinResources& skin) {
    LRESULT painted = 0;
    if (PaintWhole(message, skin, Paint, painted)) return painted;
    switch (message.id) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return LabelColors(message, skin);
    default:
        return message.Forward();
    }
}

}  // namespace skin_engine
