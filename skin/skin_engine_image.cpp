#include "skin/skin_engine_image.h"

#include <cstdint>

// The build assembles the padded engine library in as it is, with a table of
// two offsets: where it begins and where it ends.
extern const std::uint8_t kStoredEngineImage[] asm("zorvane_skin_engine_image");
extern const std::uint32_t kStoredEngineImageBounds[2] asm("zorvane_skin_engine_image_bounds");

namespace skin {

runtime::ByteBlock SkinEngineImage() {
    return {kStoredEngineImage + kStoredEngineImageBounds[0],
            kStoredEngineImageBounds[1] - kStoredEngineImageBounds[0]};
}

}  // namespace skin
