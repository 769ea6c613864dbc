#pragma once

#include "platform/win32/control_args.h"
#include "platform/win32/handles.h"

namespace win32 {

// A standard push button; its clicks reach the parent as WM_COMMAND BN_CLICKED
// with the button's id.
HWND CreateButton(const ControlArgs& args);

// The font of buttons and page tabs: one that has the Chinese characters of
// the captions on any system (the GB2312 character set makes the font mapper
// pick a Chinese face where this one is missing).
UniqueFont CreateButtonFont();

}  // namespace win32
