// libFuzzer entry for the skin engine's loader: any bytes at all must either
// load into a theme whose images lie inside the decoded content, or be refused
// without touching the loaded skin.

#include <cstddef>
#include <cstdint>

#include "platform/skin_engine/skin_theme.h"

namespace {

// Reads every pixel an image promises, so that one reaching past the
// decoded content shows up under AddressSanitizer.
std::uint32_t Touch(const skin_engine::Image& image) {
    std::uint32_t sum = 0;
    if (image.empty()) return sum;
    for (std::size_t i = 0; i < std::size_t(image.width) * image.height; ++i) sum += image.pixels[i];
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > UINT32_MAX) return 0;
    skin_engine::LoadedSkin skin;
    if (!skin_engine::LoadSkin(data, std::uint32_t(size), skin)) {
        if (skin.loaded()) __builtin_trap();
        return 0;
    }
    const skin_engine::Theme& theme = skin.theme();
    volatile std::uint32_t sum = Touch(theme.window_texture) + Touch(theme.tab_face) + Touch(theme.caption_bar);
    for (const skin_engine::Image& face : theme.button_faces) sum = sum + Touch(face);
    // The same bytes load again over the loaded skin, which frees the first
    // content (LeakSanitizer would tell).
    if (!skin_engine::LoadSkin(data, std::uint32_t(size), skin) || !skin.loaded()) __builtin_trap();
    return 0;
}
