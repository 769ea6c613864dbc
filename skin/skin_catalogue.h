#pragma once

#include <cstdint>
#include <optional>

#include "platform/runtime/byte_block.h"

namespace skin {

// Names one built-in skin, 1 to kSkinCount; every other value names none.
using SkinNumber = std::int32_t;

inline constexpr SkinNumber kSkinCount = 33;

// The built-in skins in their fixed order, each in the skin engine's own
// format and handed on exactly as stored (from ".SHE" to the last coded byte).
// They are read-only and live as long as the process. Numbers outside 1 to
// kSkinCount give no skin.
std::optional<runtime::ByteBlock> FindSkin(SkinNumber number);

// Stands for no skin: no bytes, count 0.
inline constexpr runtime::ByteBlock kEmptyByteBlock{};

}  // namespace skin
