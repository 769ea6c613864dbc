#pragma once

#include <span>

#include "platform/win32/control_args.h"

namespace win32 {

// A tab control showing one tab per page caption. Its pages' controls are its
// siblings; the window shows and hides them when the selection changes.
HWND CreateTabControl(const ControlArgs& args, std::span<const char* const> page_captions);

int SelectedPage(HWND tab_control);

}  // namespace win32
