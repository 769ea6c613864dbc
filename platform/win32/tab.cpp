/*
 * Builds a tab control from code page 936 captions and reads back which tab is selected, with tabs
 * numbered from 0 in caption order.
 */
#include "platform/win32/tab.h"

#include <string>

#include "platform/win32/text.h"

namespace win32 {

HWND CreateTabControl(const ControlArgs& args, std::span<const char* const> page_captions) {
    HWND tab_control = CreateChild(WC_TABCONTROLW, WS_TABSTOP, args);
    if (!tab_control) return nullptr;
    int page = 0;
    for (const char* caption : page_captions) {
        std::wstring text = WideFromCp936(caption);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        SendMessageW(tab_control, TCM_INSERTITEMW, page++, reinterpret_cast<LPARAM>(&item));
    }
    return tab_control;
}

// Gives -1 when no tab is selected, as with an empty caption list.
int SelectedPage(HWND tab_control) {
    return static_cast<int>(SendMessageW(tab_control, TCM_GETCURSEL, 0, 0));
}

}  // namespace win32
