/*
 * Buttons use the system's own class through CreateChild; the font is made separately, and the
 * caller must keep it alive while controls use it.
 */
#include "platform/win32/button.h"

#include <string_view>

namespace win32 {

HWND CreateButton(const ControlArgs& args) {
    return CreateChild(L"Button", WS_TABSTOP | BS_PUSHBUTTON, args);
}

UniqueFont CreateButtonFont() {
    LOGFONTW description{};
    description.lfHeight = -12;
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = GB2312_CHARSET;
    // The zeroed struct supplies the terminator after at most 31 copied characters.
    std::wstring_view(L"微软雅黑").copy(description.lfFaceName, LF_FACESIZE - 1);
    return UniqueFont(CreateFontIndirectW(&description));
}

}  // namespace win32
