#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace driver {

// The captions of a tab control's items, read from another process.
std::vector<std::wstring> TabCaptions(HWND tab_control);

// The rectangle of item `index` in the tab control's client coordinates.
RECT TabItemRect(HWND tab_control, int index);

int SelectedTab(HWND tab_control);

// Chooses item `index` by clicking it, and waits until the control has it selected.
void ChooseTab(HWND tab_control, int index);

}  // namespace driver
