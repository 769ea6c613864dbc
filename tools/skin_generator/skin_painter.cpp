/*
 * Turns a look into a skin's palette and into pictures for its texture, buttons, tabs and caption
 * bar. Each picture painter gets a buffer from Blank, derives its shades from the look's
 * background and accent by integer blending, and fills the buffer through Put. The palette and the
 * pictures start from the same colours: buttons share ButtonFace, while the tab and caption blends
 * are written out both in PaintPalette and in their painters, so a changed weight must be changed
 * in both. Nothing is kept between calls, so the painters can run in any order.
 */
#include "skin_painter.h"

#include <algorithm>
#include <cstdlib>

namespace skin_generator {

namespace fmt = skin_engine::format;

namespace {

// Channels are signed ints so that differences and negative brightness steps work before the
// result is back in 0 to 255.
struct Rgb {
    int r, g, b;
};

Rgb FromHex(std::uint32_t rgb) { return {int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)}; }

int Clamp(int value) { return std::clamp(value, 0, 255); }

// `weight` of 256 gives `to`.
Rgb Blend(Rgb from, Rgb to, int weight) {
    // Weights must stay within 0 to 256, since nothing is clamped here. Going from 52 to 255 with
    // weight 64 adds 203 * 64 / 256 = 50 and gives 102.
    return {from.r + (to.r - from.r) * weight / 256, from.g + (to.g - from.g) * weight / 256,
            from.b + (to.b - from.b) * weight / 256};
}

Rgb Lighter(Rgb colour, int weight) { return Blend(colour, {255, 255, 255}, weight); }
Rgb Darker(Rgb colour, int weight) { return Blend(colour, {0, 0, 0}, weight); }
Rgb Shift(Rgb colour, int step) { return {Clamp(colour.r + step), Clamp(colour.g + step), Clamp(colour.b + step)}; }

// The weights add up to 1000, so a pure grey keeps its own value. Skin 13's background (52, 71,
// 90) gives 67485 / 1000 = 67, which TextOn answers with white.
int Luma(Rgb colour) { return (299 * colour.r + 587 * colour.g + 114 * colour.b) / 1000; }

// Black or white, whichever reads better on `background`.
Rgb TextOn(Rgb background) { return Luma(background) > 140 ? Rgb{0, 0, 0} : Rgb{255, 255, 255}; }

Rgb Greyed(Rgb colour) {
    const int grey = Luma(colour);
    return Blend(colour, {grey, grey, grey}, 192);
}

// Red goes into the lowest byte here, but into bits 16 to 23 in Argb. Both expect channels already
// within 0 to 255; a larger one would spill into its neighbour.
std::uint32_t ColourRef(Rgb colour) { return std::uint32_t(colour.b) << 16 | std::uint32_t(colour.g) << 8 | colour.r; }

std::uint32_t Argb(Rgb colour) {
    return 0xFF000000u | std::uint32_t(colour.r) << 16 | std::uint32_t(colour.g) << 8 | std::uint32_t(colour.b);
}

// Brightness step of the pattern at (x, y), in -1..1 times the look's depth
// (the brushed grain goes a little beyond that).
int PatternStep(const Look& look, int x, int y) {
    const int depth = look.pattern_depth;
    switch (look.pattern) {
        case Pattern::kPlain:
        case Pattern::kSpeckle: return 0;
        case Pattern::kBrushed: {
            // Long horizontal fibres: each row keeps its own shade for a run of 16 pixels.
            const int row = int(Hash(std::uint32_t(y) * 2654435761u) % 3) - 1;
            // The row fills the bits above the low 8, so each run of 16 pixels has its own hash
            // input as long as x stays below 4096. With depth 2 the sum ranges from -3 to 3.
            const int fibre = int(Hash(std::uint32_t(y) << 8 | std::uint32_t(x / 16)) % 3) - 1;
            return row * depth + fibre * (depth / 2);
        }
        case Pattern::kGrid: return (x % 16 == 0 || y % 16 == 0) ? -depth : 0;
        // Division truncates towards zero on both sides, so the two bands stay symmetric: depth 5
        // gives 2 and -2.
        case Pattern::kDiagonal: return (x + y) % 16 < 8 ? depth / 2 : -depth / 2;
        case Pattern::kChecker: return ((x / 8 + y / 8) & 1) ? depth : -depth;
        case Pattern::kDots: return (x % 8 == 4 && y % 8 == 4) ? -depth : (x % 8 == 5 && y % 8 == 5 ? depth / 2 : 0);
        case Pattern::kStripes: return y % 8 < 4 ? depth / 2 : -depth / 2;
        case Pattern::kWaves: {
            // The offset falls from 8 to 0 over the first half of each 16 rows and climbs back to
            // 7, which bends vertical bands into a zigzag. At x = 0, row 0 gives 8 and is dark,
            // while row 8 gives 0 and is light.
            const int bend = std::abs(y % 16 - 8);
            return (x + bend) % 16 < 8 ? depth / 2 : -depth / 2;
        }
    }
    return 0;
}

Picture Blank(std::uint16_t width, std::uint16_t height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    // The cast comes before the multiplication because two 16-bit sizes are promoted to int, and
    // 65535 * 65535 would overflow it.
    picture.pixels.assign(std::size_t(width) * height, 0);
    return picture;
}

// There is no bounds check, so callers must keep x and y inside the picture.
void Put(Picture& picture, int x, int y, Rgb colour) { picture.pixels[std::size_t(y) * picture.width + x] = Argb(colour); }

// A vertical gradient from `top` to `bottom` with a one-pixel frame.
void FillFramed(Picture& picture, Rgb top, Rgb bottom, Rgb frame, Rgb inner_light, Rgb inner_dark) {
    const int w = picture.width, h = picture.height;
    for (int y = 0; y < h; ++y) {
        // Dividing by h - 1 makes the last row reach weight 256, exactly `bottom`. A picture one
        // row high would divide by zero, so it takes `top`.
        const Rgb row = Blend(top, bottom, h > 1 ? y * 256 / (h - 1) : 0);
        for (int x = 0; x < w; ++x) {
            Rgb colour = row;
            // The order of the tests settles the corners: the frame wins over both inner lines,
            // and the light line wins where it meets the dark one.
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                colour = frame;
            else if (x == 1 || y == 1)
                colour = inner_light;
            else if (x == w - 2 || y == h - 2)
                colour = inner_dark;
            Put(picture, x, y, colour);
        }
    }
}

Rgb ButtonFace(const Look& look, fmt::ImageSlot state) {
    const Rgb accent = FromHex(look.accent);
    switch (state) {
        case fmt::kButtonHot: return Lighter(accent, 48);
        case fmt::kButtonPressed: return Darker(accent, 56);
        // The accent goes halfway to the background first and then loses most of its colour, so a
        // disabled button sinks into the window.
        case fmt::kButtonDisabled: return Greyed(Blend(accent, FromHex(look.background), 128));
        default: return accent;
    }
}

}  // namespace

// Each step can be undone (the multipliers are odd), so different inputs never collide before the
// caller's modulo. Zero maps to zero, which makes the top left pixel of a brushed texture the
// darkest step. Any change here alters the brushed textures.
std::uint32_t Hash(std::uint32_t value) {
    value ^= value >> 16;
    value *= 0x7FEB352Du;
    value ^= value >> 15;
    value *= 0x846CA68Bu;
    value ^= value >> 16;
    return value;
}

PaletteColours PaintPalette(const Look& look) {
    const Rgb background = FromHex(look.background);
    const Rgb accent = FromHex(look.accent);
    // This is the same threshold as in TextOn, so `dark` holds exactly when the window text is
    // white.
    const bool dark = Luma(background) <= 140;
    PaletteColours colours{};
    const auto set = [&colours](fmt::PaletteEntry entry, Rgb colour) { colours[entry] = ColourRef(colour); };
    set(fmt::kWindowBackground, background);
    set(fmt::kWindowText, TextOn(background));
    // A button keeps its text colour while hovered or pressed unless that
    // state's face makes it hard to read.
    const Rgb usual_text = TextOn(ButtonFace(look, fmt::kButtonNormal));
    // Adding `state` to the first entry relies on the button slots, face entries and text entries
    // each being consecutive and in the same order of states, with the disabled one last.
    for (int state = 0; state < 4; ++state) {
        const Rgb face = ButtonFace(look, fmt::ImageSlot(fmt::kButtonNormal + state));
        set(fmt::PaletteEntry(fmt::kButtonFaceNormal + state), face);
        // Skin 13 shows why the usual text is tried first: its normal face has luma 116 and takes
        // white. The hovered face has 141, for which TextOn alone would pick black, but the
        // difference of 114 keeps the text white.
        const Rgb text = std::abs(Luma(usual_text) - Luma(face)) >= 100 ? usual_text : TextOn(face);
        set(fmt::PaletteEntry(fmt::kButtonTextNormal + state), state == 3 ? Blend(text, face, 112) : text);
    }
    set(fmt::kBorder, dark ? Lighter(background, 64) : Darker(background, 80));
    const Rgb tab = Blend(background, accent, 64);
    set(fmt::kTabBackground, tab);
    set(fmt::kTabSelected, dark ? Lighter(background, 24) : Lighter(background, 96));
    set(fmt::kTabText, TextOn(tab));
    set(fmt::kLabelBackground, background);
    set(fmt::kLabelText, TextOn(background));
    const Rgb caption = Darker(accent, 40);
    set(fmt::kCaptionActive, caption);
    set(fmt::kCaptionInactive, Greyed(Blend(caption, background, 96)));
    set(fmt::kCaptionText, TextOn(caption));
    return colours;
}

Picture PaintTexture(const Look& look, std::uint16_t width, std::uint16_t height) {
    Picture picture = Blank(width, height);
    const Rgb background = FromHex(look.background);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) Put(picture, x, y, Shift(background, PatternStep(look, x, y)));
    return picture;
}

// The state acts twice: ButtonFace picks the colour, and `pressed` swaps the light and dark edges
// so that the button looks pushed in. The flat style shows only the colour change.
Picture PaintButton(const Look& look, fmt::ImageSlot state, std::uint16_t width, std::uint16_t height) {
    Picture picture = Blank(width, height);
    const Rgb face = ButtonFace(look, state);
    const Rgb frame = Darker(face, 112);
    const bool pressed = state == fmt::kButtonPressed;
    switch (look.buttons) {
        case ButtonStyle::kGlossy:
            // Light at the top, sinking to the face colour; a pressed button turns it over.
            FillFramed(picture, pressed ? Darker(face, 24) : Lighter(face, 72), pressed ? Lighter(face, 40) : face,
                       frame, pressed ? Darker(face, 32) : Lighter(face, 96), Darker(face, 24));
            break;
        case ButtonStyle::kFlat: FillFramed(picture, face, face, frame, face, face); break;
        case ButtonStyle::kBevel:
            FillFramed(picture, face, Darker(face, 16), frame, pressed ? Darker(face, 72) : Lighter(face, 128),
                       pressed ? Lighter(face, 64) : Darker(face, 80));
            break;
    }
    return picture;
}

Picture PaintTab(const Look& look, std::uint16_t width, std::uint16_t height) {
    Picture picture = Blank(width, height);
    const Rgb tab = Blend(FromHex(look.background), FromHex(look.accent), 64);
    FillFramed(picture, Lighter(tab, 32), tab, Darker(tab, 96), Lighter(tab, 64), Darker(tab, 32));
    return picture;
}

Picture PaintCaption(const Look& look, std::uint16_t width, std::uint16_t height) {
    Picture picture = Blank(width, height);
    const Rgb caption = Darker(FromHex(look.accent), 40);
    const Rgb far_end = Blend(caption, FromHex(look.background), 128);
    // For a height of 24 the sheen starts at 48 in row 0, is 6 in row 7 and 0 from row 8 on. Below
    // a height of 3 the test is never true, so the division by height / 3 = 0 is not reached.
    for (int y = 0; y < height; ++y) {
        // A soft sheen across the upper third.
        const int sheen = y < height / 3 ? (height / 3 - y) * 48 / (height / 3) : 0;
        for (int x = 0; x < width; ++x)
            Put(picture, x, y, Lighter(Blend(caption, far_end, x * 256 / width), sheen));
    }
    return picture;
}

}  // namespace skin_generator
