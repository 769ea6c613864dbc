#pragma once

#include "platform/runtime/runtime.h"
#include "skin/skin_catalogue.h"

namespace skin {

// The skin the program wears.
inline constexpr SkinNumber kProgramSkin = 13;

// Makes sure the skin engine library is in the program's folder, then hands
// the engine a copy of the skin (or, for a number that names none, a null
// pointer and a count of 0). The copy is freed as soon as the engine returns.
void ApplySkin(const runtime::Services& services, SkinNumber number);

// Bound to MainWindow's created event: puts skin 13 on the program's windows.
void OnMainWindowCreated(const runtime::EventContext& event);

}  // namespace skin
