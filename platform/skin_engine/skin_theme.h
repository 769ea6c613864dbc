#pragma once

// What the skin engine draws with: the palette and images of one skin, as the
// loader finds them in the skin's unpacked content. Portable: no platform
// headers, so the loader can be tested and fuzzed on any host.

#include <cstdint>

namespace skin_engine {

// 0x00BBGGRR, the byte order GDI's COLORREF uses.
using Color = std::uint32_t;

// A 32-bit top-down image, pixels 0xAARRGGBB. `pixels` points into the
// decoded skin that owns it; width * height pixels are valid.
struct Image {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    const std::uint32_t* pixels = nullptr;
    bool empty() const { return pixels == nullptr || width == 0 || height == 0; }
};

enum ButtonState { kButtonNormal = 0, kButtonHot, kButtonPressed, kButtonDisabled, kButtonStateCount };

struct Palette {
    Color window_background = 0;
    Color window_text = 0;
    Color button_face[kButtonStateCount] = {};
    Color button_text[kButtonStateCount] = {};
    Color border = 0;
    Color tab_background = 0;
    Color tab_selected = 0;
    Color tab_text = 0;
    Color label_background = 0;
    Color label_text = 0;
    Color caption_active = 0;
    Color caption_inactive = 0;
    Color caption_text = 0;
};

struct Theme {
    Palette palette;
    Image window_texture;                    // tiled over window backgrounds
    Image button_faces[kButtonStateCount];   // stretched over buttons, or empty
    Image tab_face;                          // behind the page tabs, or empty
    Image caption_bar;                       // stretched over the caption bar, or empty
};

// A skin decoded into memory the engine owns, and the theme that points into it.
// Move-only; the memory is released with the object.
class LoadedSkin {
public:
    LoadedSkin() = default;
    LoadedSkin(const LoadedSkin&) = delete;
    LoadedSkin& operator=(const LoadedSkin&) = delete;
    LoadedSkin(LoadedSkin&& other) noexcept;
    LoadedSkin& operator=(LoadedSkin&& other) noexcept;
    ~LoadedSkin();

    const Theme& theme() const { return theme_; }
    bool loaded() const { return content_ != nullptr; }

private:
    friend bool LoadSkin(const std::uint8_t* bytes, std::uint32_t count, LoadedSkin& out);
    std::uint8_t* content_ = nullptr;
    Theme theme_;
};

// Checks the stored layout (".SHE", 0, 3, unpacked size, LZMA properties,
// coded data) and every bound, decodes it and parses the content. On any fault
// returns false and leaves `out` as it was. Never reads outside [bytes, bytes + count).
bool LoadSkin(const std::uint8_t* bytes, std::uint32_t count, LoadedSkin& out);

}  // namespace skin_engine
