#pragma once

// Paints the palette and images of a skin from its look. Integer maths only,
// so every machine paints the same pixels.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/skin_engine/skin_format.h"
#include "skin_looks.h"

namespace skin_generator {

// Pixels 0xAARRGGBB, rows top-down.
struct Picture {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::vector<std::uint32_t> pixels;
};

// Colours 0x00BBGGRR in the order of skin_engine::format::PaletteEntry.
using PaletteColours = std::array<std::uint32_t, skin_engine::format::kPaletteEntryCount>;

PaletteColours PaintPalette(const Look& look);
Picture PaintTexture(const Look& look, std::uint16_t width, std::uint16_t height);
Picture PaintButton(const Look& look, skin_engine::format::ImageSlot state, std::uint16_t width, std::uint16_t height);
Picture PaintTab(const Look& look, std::uint16_t width, std::uint16_t height);
Picture PaintCaption(const Look& look, std::uint16_t width, std::uint16_t height);

std::uint32_t Hash(std::uint32_t value);

}  // namespace skin_generator
