#include "platform/skin_engine/skin_resources.h"

#include <algorithm>
#include <cstring>

namespace skin_engine {

namespace {

// A top-down 32-bit DIB section holding a copy of `image`; empty for an empty image.
bool MakeBitmap(const Image& image, SkinBitmap& out) {
    if (image.empty()) return true;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width;
    info.bmiHeader.biHeight = -static_cast<LONG>(image.height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return false;
    // 0xAARRGGBB in memory is B, G, R, A: the layout of a 32-bit DIB.
    std::memcpy(bits, image.pixels, static_cast<std::size_t>(image.width) * image.height * 4);
    GdiFlush();
    out.bitmap = std::move(bitmap);
    out.width = image.width;
    out.height = image.height;
    return true;
}

void Stretch(HDC target, int x, int y, int width, int height, HDC source, int source_x, int source_y,
             int source_width, int source_height) {
    if (width <= 0 || height <= 0 || source_width <= 0 || source_height <= 0) return;
    StretchBlt(target, x, y, width, height, source, source_x, source_y, source_width, source_height, SRCCOPY);
}

}  // namespace

bool SkinResources::Build(const Theme& theme) {
    SkinResources built;
    built.palette_ = theme.palette;
    if (!MakeBitmap(theme.window_texture, built.window_texture_)) return false;
    const SkinBitmap& texture = built.window_texture_;
    built.window_brush_ = UniqueBrush(texture.empty() ? CreateSolidBrush(theme.palette.window_background)
                                                      : CreatePatternBrush(texture.bitmap.get()));
    built.label_brush_ = UniqueBrush(CreateSolidBrush(theme.palette.label_background));
    built.tab_brush_ = UniqueBrush(CreateSolidBrush(theme.palette.tab_background));
    if (!built.window_brush_ || !built.label_brush_ || !built.tab_brush_) return false;
    for (int state = 0; state < kButtonStateCount; ++state) {
        if (!MakeBitmap(theme.button_faces[state], built.button_faces_[state])) return false;
    }
    if (!MakeBitmap(theme.tab_face, built.tab_face_) || !MakeBitmap(theme.caption_bar, built.caption_bar_)) {
        return false;
    }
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
    if (width <= 0 || height <= 0) return;
    FillColor(dc, {box.left, box.top, box.right, box.top + 1}, color);
    FillColor(dc, {box.left, box.bottom - 1, box.right, box.bottom}, color);
    FillColor(dc, {box.left, box.top, box.left + 1, box.bottom}, color);
    FillColor(dc, {box.right - 1, box.top, box.right, box.bottom}, color);
}

void DrawImage(HDC dc, const RECT& box, const SkinBitmap& image) {
    if (image.empty()) return;
    MemoryDc source(dc, image.bitmap.get());
    if (!source.get()) return;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    const int edge = std::min({image.width / 4, image.height / 4, width / 2, height / 2});
    const int previous_mode = SetStretchBltMode(dc, COLORONCOLOR);
    const int middle_width = width - 2 * edge;
    const int middle_height = height - 2 * edge;
    const int source_middle_width = image.width - 2 * edge;
    const int source_middle_height = image.height - 2 * edge;
    const int columns[3][4] = {{box.left, edge, 0, edge},
                               {box.left + edge, middle_width, edge, source_middle_width},
                               {box.right - edge, edge, image.width - edge, edge}};
    const int rows[3][4] = {{box.top, edge, 0, edge},
                            {box.top + edge, middle_height, edge, source_middle_height},
                            {box.bottom - edge, edge, image.height - edge, edge}};
    for (const auto& row : rows) {
        for (const auto& column : columns) {
            Stretch(dc, column[0], row[0], column[1], row[1], source.get(), column[2], row[2], column[3], row[3]);
        }
    }
    SetStretchBltMode(dc, previous_mode);
}

}  // namespace skin_engine
