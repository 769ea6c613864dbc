#include "skin_looks.h"

namespace skin_generator {

using enum Pattern;
using enum ButtonStyle;

// Skin 13 is the one the program wears every day, under the game's page:
// a calm dark steel blue with white text and a faint brushed grain.
const std::array<Look, kSkinCount> kLooks = {{
    {"Porcelain", 0xEEF0F2, 0x3C78D8, kBrushed, kGlossy, 3},
    {"Sandstone", 0xE8D8B8, 0xA0522D, kDots, kBevel, 10},
    {"Jade", 0xCFE8D8, 0x2E8B57, kDiagonal, kGlossy, 4},
    {"Ember", 0x3A1E1A, 0xD2691E, kGrid, kBevel, 8},
    {"Lavender", 0xE6E0F0, 0x7B5FB0, kWaves, kFlat, 4},
    {"Granite", 0x5A5A5A, 0x9A9A9A, kSpeckle, kBevel, 0},
    {"Midnight", 0x101828, 0x3050A0, kPlain, kGlossy, 0},
    {"Meadow", 0xDDEEBB, 0x6B8E23, kChecker, kFlat, 3},
    {"Coral", 0xFBE3DA, 0xE05A4A, kStripes, kGlossy, 3},
    {"Slate", 0x708090, 0x2F4F4F, kBrushed, kBevel, 5},
    {"Copper", 0x4A2F22, 0xB87333, kDiagonal, kGlossy, 5},
    {"Snow", 0xFAFAFA, 0xA0B4C8, kPlain, kFlat, 0},
    {"Steel Harbour", 0x34475A, 0x5B7A99, kBrushed, kGlossy, 2},
    {"Olive", 0x55582E, 0x8F9A3A, kGrid, kFlat, 6},
    {"Rose", 0xF4D6DE, 0xC2185B, kDots, kGlossy, 8},
    {"Ocean", 0x1B4F72, 0x2E86C1, kWaves, kGlossy, 5},
    {"Desert", 0xD9B48F, 0x8B5A2B, kStripes, kBevel, 4},
    {"Mint", 0xD0F0E8, 0x20B2AA, kChecker, kGlossy, 3},
    {"Charcoal", 0x2B2B2B, 0xE0A030, kPlain, kFlat, 0},
    {"Plum", 0x4B2A4F, 0xA05AA8, kDiagonal, kBevel, 5},
    {"Sky", 0xD6EAF8, 0x3498DB, kStripes, kFlat, 3},
    {"Forest", 0x1E3B2A, 0x4C9A6A, kBrushed, kBevel, 4},
    {"Crimson", 0x3B0F14, 0xC0392B, kGrid, kGlossy, 8},
    {"Honey", 0xF6E3A1, 0xC8901A, kDots, kFlat, 10},
    {"Ink", 0x0E1A2B, 0x5DADE2, kSpeckle, kGlossy, 0},
    {"Moss", 0x3E4A2A, 0x8DAA4A, kChecker, kBevel, 4},
    {"Teal", 0x0F4C4C, 0x2AA198, kWaves, kFlat, 5},
    {"Pearl", 0xEDE8E0, 0x9A8C7A, kPlain, kBevel, 0},
    {"Rust", 0x5C2E1A, 0xD35400, kStripes, kGlossy, 5},
    {"Ice", 0xE0F4FF, 0x5FA8D3, kDiagonal, kFlat, 3},
    {"Graphite", 0x3C4043, 0x8AB4F8, kGrid, kFlat, 6},
    {"Volcano", 0x241012, 0xFF5722, kSpeckle, kBevel, 0},
    {"Aurora", 0x102A2E, 0x7FDBB6, kWaves, kGlossy, 6},
}};

}  // namespace skin_generator
