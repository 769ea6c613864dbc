#pragma once

// Finding the windows to skin: those of the calling thread open now, and,
// through a creation hook on that thread, every one created later.

#include "platform/win32/win32.h"

namespace skin_engine {

// Skins the thread's open windows that are not yet skinned and repaints every
// skinned one with the current skin.
void SkinThreadWindows();

// Hooks window creation on the calling thread, once for the process. False
// when the hook cannot be set.
bool HookWindowCreation(HMODULE engine);

}  // namespace skin_engine
