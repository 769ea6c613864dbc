#pragma once

#include <string_view>
#include <vector>

#include "platform/runtime/window_description.h"
#include "platform/win32/control_args.h"
#include "platform/win32/handles.h"

namespace win32 {

inline constexpr wchar_t kLabelClass[] = L"ZorvaneLabel";

// A label paints its text itself, broken into lines at each CR LF and at the
// full width of its box (as far as its parent's client area shows it), with
// no inner margin. Like a standard static it asks
// its parent for colours with WM_CTLCOLORSTATIC, so a skin can colour it. Its
// window text is its text.
RegisteredClass RegisterLabelClass(HINSTANCE instance);

HWND CreateLabel(const ControlArgs& args);

UniqueFont CreateLabelFont(const runtime::Font& font);

// The lines a label of `box_width` shows, measured with the font selected in `dc`.
std::vector<std::u16string_view> BreakLabelText(HDC dc, std::wstring_view text, int box_width);

}  // namespace win32
