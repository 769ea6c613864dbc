/*
 * Loads a stored skin through the engine and draws its theme into a fixed-size canvas in memory,
 * then writes the canvas out as an image. The colours and pictures come from what LoadSkin yields,
 * not from the look, so the preview shows the result of packing and loading. Later shapes cover
 * earlier ones, so the drawing order matters: background and texture first, controls and swatches
 * on top.
 */
#include "skin_preview.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/skin_engine/skin_theme.h"

namespace skin_generator {

namespace {

constexpr int kWidth = 480, kHeight = 320;

struct Canvas {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kWidth * kHeight, 0);

    void Put(int x, int y, std::uint32_t argb) {
        // Pixels outside the canvas are dropped, so shapes may overlap its edges.
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) pixels[y * kWidth + x] = argb;
    }
    // Picks the nearest source pixel without smoothing. Since y is below `height`, the source row
    // stays below the image's height: 64 rows drawn into 32 map row 5 to row 10. An empty image
    // leaves the canvas as it was.
    void Stretch(const skin_engine::Image& image, int left, int top, int width, int height) {
        if (image.empty()) return;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Put(left + x, top + y, image.pixels[(y * image.height / height) * image.width + x * image.width / width]);
    }
    void Tile(const skin_engine::Image& image, int left, int top, int width, int height) {
        if (image.empty()) return;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Put(left + x, top + y, image.pixels[(y % image.height) * image.width + x % image.width]);
    }
    // Red and blue change places: 0x005A4734 becomes 0xFF34475A.
    void Fill(skin_engine::Color colour, int left, int top, int width, int height) {
        // The palette is 0x00BBGGRR, the canvas 0xAARRGGBB.
        const std::uint32_t argb =
            0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) Put(left + x, top + y, argb);
    }
};

}  // namespace

bool WritePreview(const std::vector<std::uint8_t>& stored_skin, const std::string& path) {
    skin_engine::LoadedSkin skin;
    if (!skin_engine::LoadSkin(stored_skin.data(), std::uint32_t(stored_skin.size()), skin)) return false;
    const skin_engine::Theme& theme = skin.theme();
    Canvas canvas;
    canvas.Fill(theme.palette.window_background, 0, 0, kWidth, kHeight);
    canvas.Tile(theme.window_texture, 0, 24, kWidth, kHeight - 24);
    canvas.Stretch(theme.caption_bar, 0, 0, kWidth, 24);
    // Each column shows the palette's face colour as a strip above the button image. The text
    // colour is a bar centred on the image, so it must be drawn after it.
    for (int state = 0; state < skin_engine::kButtonStateCount; ++state) {
        canvas.Fill(theme.palette.button_face[state], 24 + state * 112, 56, 96, 8);
        canvas.Stretch(theme.button_faces[state], 24 + state * 112, 72, 96, 32);
        canvas.Fill(theme.palette.button_text[state], 48 + state * 112, 84, 48, 8);
    }
    canvas.Fill(theme.palette.label_background, 24, 128, 432, 40);
    canvas.Fill(theme.palette.label_text, 40, 144, 200, 8);
    // The first tab uses the skin's image and the second only the palette's selected colour, so
    // the two can be compared side by side.
    canvas.Fill(theme.palette.tab_background, 0, kHeight - 64, kWidth, 40);
    canvas.Stretch(theme.tab_face, 8, kHeight - 60, 96, 32);
    canvas.Fill(theme.palette.tab_selected, 112, kHeight - 60, 96, 32);
    canvas.Fill(theme.palette.tab_text, 32, kHeight - 48, 48, 8);
    const skin_engine::Palette& p = theme.palette;
    const skin_engine::Color swatches[] = {p.window_background, p.window_text, p.border,          p.tab_background,
                                           p.tab_selected,      p.tab_text,    p.label_background, p.label_text,
                                           p.caption_active,    p.caption_inactive, p.caption_text};
    // Eleven swatches at a pitch of 44 end at 440 + 40 = 480, exactly the canvas width; a twelfth
    // would fall outside.
    int x = 0;
    for (const skin_engine::Color swatch : swatches) {
        canvas.Fill(swatch, x, kHeight - 20, 40, 20);
        x += 44;
    }

    // The file is opened only after the skin has loaded, so a skin that fails to load leaves an
    // existing preview untouched. Binary mode keeps bytes that look like line ends unchanged.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    std::fprintf(file.get(), "P6\n%d %d\n255\n", kWidth, kHeight);
    std::vector<std::uint8_t> rgb;
    rgb.reserve(canvas.pixels.size() * 3);
    for (const std::uint32_t argb : canvas.pixels) {
        rgb.push_back(std::uint8_t(argb >> 16));
        rgb.push_back(std::uint8_t(argb >> 8));
        rgb.push_back(std::uint8_t(argb));
    }
    return std::fwrite(rgb.data(), 1, rgb.size(), file.get()) == rgb.size();
}

}  // namespace skin_generator
