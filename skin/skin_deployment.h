#pragma once

#include "platform/runtime/runtime.h"

namespace skin {

// The skin engine library's file name. The library is looked for only in the
// program's folder.
inline constexpr char16_t kSkinEngineFileName[] = u"SkinH_EL.dll";

// Puts the skin engine library into the program's folder, hidden, when no
// entry of its name is there. An entry that is there is never touched,
// whatever it holds. The file appears whole and hidden or not at all: a
// failure leaves nothing behind, and the next call tries again.
void EnsureSkinEngineFile(runtime::FileService& files);

}  // namespace skin
