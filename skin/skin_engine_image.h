#pragma once

#include "platform/runtime/byte_block.h"

namespace skin {

// The skin engine library's whole file, built into the program, read-only and
// never looked inside: it is written out as it is. The Windows build embeds the
// engine library it has just built; host tests link a small stand-in.
runtime::ByteBlock SkinEngineImage();

}  // namespace skin
