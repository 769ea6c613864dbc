#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skin_generator {

// Draws a mock window from a skin's unpacked content (caption bar, tiled
// texture, the four button faces, two tabs and a strip of palette swatches)
// and writes it as a binary PPM. Returns false if the content does not load
// or the file cannot be written.
bool WritePreview(const std::vector<std::uint8_t>& stored_skin, const std::string& path);

}  // namespace skin_generator
