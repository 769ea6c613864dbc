/*
 * Makes the brushes for a decoded skin and paints its colours and images onto device contexts.
 * Build takes over the skin and creates the brushes from its theme; the drawing functions hold no
 * state and work from the colour or image they are given. They put back the background colour and
 * stretch mode they change, so callers may mix them in any order.
 */
#include "platform/skin_engine/skin_resources.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace skin_engine {

namespace {

// How GDI reads an image of the skin from memory: 32-bit pixels, top-down.
BITMAPINFOHEADER DescriptionOf(const Image& image) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = image.width;
    // A negative height is how a DIB header says that the first row in memory is the top one.
    header.biHeight = -static_cast<LONG>(image.height);
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    return header;
}

// A brush that tiles `image`. GDI takes the pattern as one block, header
// and pixels together, and keeps a copy of its own: the block goes at once.
HBRUSH MakePatternBrush(const Image& image) {
    // Rows of 32-bit pixels need no padding, so the size is a plain product: 3 by 2 pixels take 24
    // bytes.
    const std::size_t pixel_bytes = static_cast<std::size_t>(image.width) * image.height * 4;
    auto* packed = static_cast<std::uint8_t*>(std::malloc(sizeof(BITMAPINFOHEADER) + pixel_bytes));
    if (!packed) return nullptr;
    const BITMAPINFOHEADER header = DescriptionOf(image);
    std::memcpy(packed, &header, sizeof header);
    // 0xAARRGGBB in memory is B, G, R, A: the layout of a 32-bit DIB.
    std::memcpy(packed + sizeof header, image.pixels, pixel_bytes);
    HBRUSH brush = CreateDIBPatternBrushPt(packed, DIB_RGB_COLORS);
    std::free(packed);
    return brush;
}

void Stretch(HDC target, int x, int y, int width, int height, const Image& image, const BITMAPINFO& info,
             int source_x, int source_y, int source_width, int source_height) {
    // Pieces of no size are normal when DrawImage has no room for corners. Negative sizes must not
    // get through, as StretchDIBits would mirror the image.
    if (width <= 0 || height <= 0 || source_width <= 0 || source_height <= 0) return;
    StretchDIBits(target, x, y, width, height, source_x, source_y, source_width, source_height, image.pixels, &info,
                  DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace

// Works on a separate object and replaces this one only once all three brushes exist, so a failure
// leaves the current skin in use. The skin passed in is used up either way.
bool SkinResources::Build(LoadedSkin skin) {
    SkinResources built;
    built.skin_ = std::move(skin);
    const Theme& theme = built.theme();
    // A texture whose brush cannot be made fails the build; there is no fallback to the plain
    // colour.
    built.window_brush_ = UniqueBrush(theme.window_texture.empty() ? CreateSolidBrush(theme.palette.window_background)
                                                                   : MakePatternBrush(theme.window_texture));
    built.label_brush_ = UniqueBrush(CreateSolidBrush(theme.palette.label_background));
    built.tab_brush_ = UniqueBrush(CreateSolidBrush(theme.palette.tab_background));
    if (!built.window_brush_ || !built.label_brush_ || !built.tab_brush_) return false;
    *this = std::move(built);
    return true;
}

void FillColor(HDC dc, const RECT& box, Color color) {
    // ExtTextOut with an opaque rectangle fills without making a brush.
    const COLORREF previous = SetBkColor(dc, color);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr);
    SetBkColor(dc, previous);
}

void FrameColor(HDC dc, const RECT& box, Color color) {
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    // Without this test a box of zero width would still get a left strip one pixel wide, outside
    // its bounds.
    if (width <= 0 || height <= 0) return;
    FillColor(dc, {box.left, box.top, box.right, box.top + 1}, color);
    FillColor(dc, {box.left, box.bottom - 1, box.right, box.bottom}, color);
    FillColor(dc, {box.left, box.top, box.left + 1, box.bottom}, color);
    FillColor(dc, {box.right - 1, box.top, box.right, box.bottom}, color);
}

void DrawImage(HDC dc, const RECT& box, const Image& image) {
    if (image.empty()) return;
    BITMAPINFO info{};
    info.bmiHeader = DescriptionOf(image);
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    // The corner size is a quarter of the image's smaller side, but at most half the box, so
    // opposite corners cannot overlap. A 40 by 40 image on a 100 by 30 box gives min(10, 10, 50,
    // 15) = 10, leaving an 80 by 10 middle filled from 20 by 20 source pixels.
    const int edge = std::min({image.width / 4, image.height / 4, width / 2, height / 2});
    const int previous_mode = SetStretchBltMode(dc, COLORONCOLOR);
    const int middle_width = width - 2 * edge;
    const int middle_height = height - 2 * edge;
    const int source_middle_width = image.width - 2 * edge;
    const int source_middle_height = image.height - 2 * edge;
    // Each entry holds target position, target size, source position and source size along one
    // axis.
    const int columns[3][4] = {{box.left, edge, 0, edge},
                               {box.left + edge, middle_width, edge, source_middle_width},
                               {box.right - edge, edge, image.width - edge, edge}};
    const int rows[3][4] = {{box.top, edge, 0, edge},
                            {box.top + edge, middle_height, edge, source_middle_height},
                            {box.bottom - edge, edge, image.height - edge, edge}};
    for (const auto& row : rows) {
        for (const auto& column : columns) {
            Stretch(dc, column[0], row[0], column[1], row[1], image, info, column[2], row[2], column[3], row[3]);
        }
    }
    SetStretchBltMode(dc, previous_mode);
}

}  // namespace skin_engine
