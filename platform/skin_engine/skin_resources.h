#pragma once

// The GDI objects one skin is drawn with, made from its theme when the skin is
// attached, and the few drawing routines every skinned control shares. The
// object copies everything it needs, so the decoded skin can go right after.

#include "platform/skin_engine/gdi_handles.h"
#include "platform/skin_engine/skin_theme.h"

namespace skin_engine {

struct SkinBitmap {
    UniqueBitmap bitmap;
    int width = 0;
    int height = 0;
    bool empty() const { return !bitmap; }
};

class SkinResources {
public:
    SkinResources() = default;
    SkinResources(SkinResources&&) = default;
    SkinResources& operator=(SkinResources&&) = default;
    SkinResources(const SkinResources&) = delete;
    SkinResources& operator=(const SkinResources&) = delete;

    // Makes every object of `theme`; false, with nothing kept, when GDI
    // cannot make one.
    bool Build(const Theme& theme);

    const Palette& palette() const { return palette_; }
    HBRUSH window_brush() const { return window_brush_.get(); }
    HBRUSH label_brush() const { return label_brush_.get(); }
    HBRUSH tab_brush() const { return tab_brush_.get(); }
    const SkinBitmap& button_face(ButtonState state) const { return button_faces_[state]; }
    const SkinBitmap& tab_face() const { return tab_face_; }
    const SkinBitmap& caption_bar() const { return caption_bar_; }

private:
    Palette palette_;
    SkinBitmap window_texture_;  // kept for as long as the brush made from it
    UniqueBrush window_brush_;   // the tiled texture, or the plain background colour
    UniqueBrush label_brush_;
    UniqueBrush tab_brush_;
    SkinBitmap button_faces_[kButtonStateCount];
    SkinBitmap tab_face_;
    SkinBitmap caption_bar_;
};

void FillColor(HDC dc, const RECT& box, Color color);
void FrameColor(HDC dc, const RECT& box, Color color);

// Draws `image` over `box` in nine pieces: the corners keep their size, the
// edges and the middle stretch, so borders stay crisp on any button size.
void DrawImage(HDC dc, const RECT& box, const SkinBitmap& image);

}  // namespace skin_engine
