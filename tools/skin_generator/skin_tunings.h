#pragma once

#include <array>

#include "skin_content.h"
#include "skin_sizes.h"

namespace skin_generator {

// Found by `skin_generator search`, which writes skin_tunings.cpp.
extern const std::array<Tuning, kSkinCount> kTunings;

}  // namespace skin_generator
