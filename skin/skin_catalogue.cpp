#include "skin/skin_catalogue.h"

// The build assembles skin01.she to skin33.she from skin/data in, one after
// another, and a table of where each begins; the last entry is where skin 33
// ends. The labels are given in full so that no target adds a prefix.
extern const std::uint8_t kStoredSkins[] asm("zorvane_stored_skins");
extern const std::uint32_t kStoredSkinBounds[skin::kSkinCount + 1] asm("zorvane_stored_skins_bounds");

namespace skin {

std::optional<runtime::ByteBlock> FindSkin(SkinNumber number) {
    if (number < 1 || number > kSkinCount) return std::nullopt;
    const std::uint32_t begin = kStoredSkinBounds[number - 1];
    return runtime::ByteBlock{kStoredSkins + begin, kStoredSkinBounds[number] - begin};
}

}  // namespace skin
