// The caption bar of top-level windows, painted over what the system drew
// for it: the skin's bar, the window's small icon and its caption text. The
// caption buttons and the frame stay the system's, so they keep working and
// pressing as before.

#include "platform/skin_engine/subclass.h"

namespace skin_engine {

namespace {

constexpr wchar_t kInactive[] = L"SkinH.Inactive";
constexpr int kCaptionCapacity = 256;
constexpr int kIconMargin = 2;

struct CaptionLayout {
    RECT bar;      // window coordinates, caption buttons excluded
    bool has_icon;
};

CaptionLayout LayoutOf(HWND window) {
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    RECT outer;
    GetWindowRect(window, &outer);
    const bool thick = style & WS_THICKFRAME;
    const int frame_x = GetSystemMetrics(thick ? SM_CXSIZEFRAME : SM_CXFIXEDFRAME);
    const int frame_y = GetSystemMetrics(thick ? SM_CYSIZEFRAME : SM_CYFIXEDFRAME);
    CaptionLayout layout{};
    layout.bar = {frame_x, frame_y, outer.right - outer.left - frame_x,
                  frame_y + GetSystemMetrics(SM_CYCAPTION) - 1};
    layout.has_icon = style & WS_SYSMENU;
    if (style & WS_SYSMENU) {
        int buttons = 1;
        if (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) buttons += 2;
        layout.bar.right -= buttons * GetSystemMetrics(SM_CXSIZE) + kIconMargin;
    }
    return layout;
}

HICON SmallIconOf(HWND window) {
    auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
    if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICONSM));
    if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON));
    return icon;
}

bool HasChineseCharacters(const wchar_t* text, int length) {
    for (int index = 0; index < length; ++index) {
        if (text[index] >= 0x2E80) return true;
    }
    return false;
}

// The system's caption font; for a Chinese caption asked for in the GB2312
// character set, so that a face that has the characters is chosen.
UniqueFont CaptionFont(bool chinese) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return UniqueFont();
    if (chinese) metrics.lfCaptionFont.lfCharSet = GB2312_CHARSET;
    return UniqueFont(CreateFontIndirectW(&metrics.lfCaptionFont));
}

void PaintCaption(HWND window, bool active, const SkinResources& skin) {
    const CaptionLayout layout = LayoutOf(window);
    if (layout.bar.right <= layout.bar.left) return;
    HDC dc = GetWindowDC(window);
    if (!dc) return;
    RECT bar = layout.bar;
    if (active && !skin.caption_bar().empty()) {
        DrawImage(dc, bar, skin.caption_bar());
    } else {
        FillColor(dc, bar, active ? skin.palette().caption_active : skin.palette().caption_inactive);
    }
    bar.left += kIconMargin;
    if (layout.has_icon) {
        const int size = GetSystemMetrics(SM_CXSMICON);
        if (HICON icon = SmallIconOf(window)) {
            DrawIconEx(dc, bar.left, (bar.top + bar.bottom - size) / 2, icon, size, size, 0, nullptr, DI_NORMAL);
        }
        bar.left += size + kIconMargin;
    }
    wchar_t caption[kCaptionCapacity];
    const int length = GetWindowTextW(window, caption, kCaptionCapacity);
    const UniqueFont font = CaptionFont(HasChineseCharacters(caption, length));
    {
        const Selection selected_font(dc, font.get());
        SetTextColor(dc, skin.palette().caption_text);
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, caption, length, &bar, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    ReleaseDC(window, dc);
}

bool IsActive(HWND window) {
    // WM_NCACTIVATE tells the state before the system records it.
    if (GetPropW(window, kInactive)) return false;
    return GetActiveWindow() == window || GetForegroundWindow() == window;
}

}  // namespace

LRESULT HandleCaptionMessage(const Message& message, const SkinResources& skin) {
    if (message.id == WM_NCDESTROY) {
        RemovePropW(message.window, kInactive);
        return message.Forward();
    }
    if (message.id == WM_NCACTIVATE) {
        if (message.wparam) {
            RemovePropW(message.window, kInactive);
        } else {
            SetPropW(message.window, kInactive, reinterpret_cast<HANDLE>(1));
        }
    }
    const LRESULT result = message.Forward();
    const bool captioned = (GetWindowLongW(message.window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
    if (captioned && !IsIconic(message.window)) PaintCaption(message.window, IsActive(message.window), skin);
    return result;
}

}  // namespace skin_engine
