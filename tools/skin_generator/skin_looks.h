#pragma once

#include <array>
#include <cstdint>

#include "skin_sizes.h"

namespace skin_generator {

// The pattern woven into a skin's window texture. Every pattern repeats
// every 16 pixels (or has no period at all), and textures are a multiple of
// 16 pixels wide and high, so they tile without seams.
enum class Pattern : std::uint8_t { kPlain, kBrushed, kGrid, kDiagonal, kChecker, kDots, kStripes, kWaves, kSpeckle };

enum class ButtonStyle : std::uint8_t { kGlossy, kFlat, kBevel };

// What makes one skin look like itself. Colours are 0xRRGGBB.
struct Look {
    const char* name;
    std::uint32_t background;
    std::uint32_t accent;
    Pattern pattern;
    ButtonStyle buttons;
    // How strongly the pattern shows, in steps of brightness (0 to 255 scale).
    std::uint8_t pattern_depth;
};

extern const std::array<Look, kSkinCount> kLooks;

}  // namespace skin_generator
