#pragma once

// What one skin is drawn with, made from the decoded skin when it is
// attached, and the few drawing routines every skinned control shares. The
// images stay in the decoded skin, which this object keeps: GDI draws them
// straight from that memory, so attaching copies no pixels into GDI objects.
// Only the brushes are GDI objects.

#include "platform/skin_engine/gdi_handles.h"
#include "platform/skin_engine/skin_theme.h"

namespace skin_engine {

class SkinResources {
public:
    SkinResources() = default;
    SkinResources(SkinResources&&) = default;
    SkinResources& operator=(SkinResources&&) = default;
    SkinResources(const SkinResources&) = delete;
    SkinResources& operator=(const SkinResources&) = delete;

    // Takes over the decoded skin and makes its brushes; false, with nothing
    // kept, when GDI cannot make one.
    bool Build(LoadedSkin skin);

    const Palette& palette() const { return theme().palette; }
    HBRUSH window_brush() const { return window_brush_.get(); }
    HBRUSH label_brush() const { return label_brush_.get(); }
    HBRUSH tab_brush() const { return tab_brush_.get(); }
    const Image& button_face(ButtonState state) const { return theme().button_faces[state]; }
    const Image& tab_face() const { return theme().tab_face; }
    const Image& caption_bar() const { return theme().caption_bar; }

private:
    const Theme& theme() const { return skin_.theme(); }

    LoadedSkin skin_;
    UniqueBrush window_brush_;  // the tiled texture, or the plain background colour
    UniqueBrush label_brush_;
    UniqueBrush tab_brush_;
};

void FillColor(HDC dc, const RECT& box, Color color);
void FrameColor(HDC dc, const RECT& box, Color color);

// Draws `image` over `box` in nine pieces: the corners keep their size, the
// edges and the middle stretch, so borders stay crisp on any button size.
void DrawImage(HDC dc, const RECT& box, const Image& image);

}  // namespace skin_engine
