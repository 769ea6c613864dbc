/*
 * Builds a skin's unpacked content to an exact byte count and then roughens its texture. The
 * constructor works out image sizes, paints and writes the chunks, and fixes a shuffled pixel
 * order. Build copies that plain content and adds noise to the first pixels of the order, so one
 * builder can serve many counts without painting again.
 */
#include "skin_content.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/skin_engine/skin_format.h"
#include "skin_looks.h"
#include "skin_painter.h"
#include "skin_sizes.h"

namespace skin_generator {

namespace fmt = skin_engine::format;

namespace {

constexpr std::uint16_t kButtonWidth = 64, kButtonHeight = 24;
constexpr std::uint16_t kTabWidth = 96, kTabHeight = 24;
constexpr std::uint16_t kCaptionHeight = 24, kCaptionMinWidth = 256;
constexpr std::uint32_t kTextureStep = 16;

class ContentWriter {
public:
    void U16(std::uint16_t value) { Bytes(&value, 2); }
    void U32(std::uint32_t value) { Bytes(&value, 4); }
    void Bytes(const void* data, std::size_t count) {
        const auto* begin = static_cast<const std::uint8_t*>(data);
        bytes_.insert(bytes_.end(), begin, begin + count);
    }
    // The size field holds the payload's own length; the zero padding after it is not counted
    // there.
    void Chunk(std::uint32_t tag, const std::vector<std::uint8_t>& payload) {
        U32(tag);
        U32(std::uint32_t(payload.size()));
        Bytes(payload.data(), payload.size());
        bytes_.resize(fmt::PaddedSize(std::uint32_t(bytes_.size())), 0);
        ++chunks_;
    }
    std::size_t size() const { return bytes_.size(); }
    std::uint32_t chunks() const { return chunks_; }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint32_t chunks_ = 0;
};

std::vector<std::uint8_t> ImagePayload(fmt::ImageSlot slot, const Picture& picture) {
    ContentWriter payload;
    payload.U16(slot);
    payload.U16(0);
    payload.U16(picture.width);
    payload.U16(picture.height);
    payload.Bytes(picture.pixels.data(), picture.pixels.size() * 4);
    // bytes() returns a reference, so without the move the whole image would be copied.
    return std::move(payload.bytes());
}

std::uint32_t ImageChunkSize(std::uint32_t width, std::uint32_t height) {
    return fmt::kChunkHeaderSize + fmt::kImageHeaderSize + width * height * 4;
}

struct Layout {
    std::uint16_t texture_width, texture_height, caption_width;
    std::uint32_t fill;
};

// Sizes the images so that the content comes to `unpacked` bytes: the
// texture takes the bulk in steps of 16 pixels, the caption bar's width the
// rest but a few bytes, and a fill chunk those.
Layout Arrange(std::uint32_t unpacked, std::uint32_t name_chunk) {
    // Counts everything except the texture's pixels, the caption's extra columns and the fill
    // bytes. It must match the chunks the constructor writes, including the four buttons; a
    // mismatch ends in the size check there.
    std::uint32_t fixed = fmt::kContentHeaderSize + fmt::kChunkHeaderSize + 4 * fmt::kPaletteEntryCount + name_chunk +
                          fmt::kChunkHeaderSize + 4 * ImageChunkSize(kButtonWidth, kButtonHeight) +
                          ImageChunkSize(kTabWidth, kTabHeight) + ImageChunkSize(kCaptionMinWidth, kCaptionHeight) +
                          ImageChunkSize(0, 0);
    // Also keeps the unsigned subtraction below from wrapping and guarantees room for a texture of
    // one step by one step.
    if (unpacked < fixed + ImageChunkSize(kTextureStep, kTextureStep)) throw std::runtime_error("skin too small");
    const std::uint32_t room = (unpacked - fixed) / 4;  // in pixels
    std::uint32_t side = kTextureStep;
    // Finds the largest square that fits, then the height takes further whole steps. With room for
    // 100,000 pixels and no side limit reached, the side is 304 and the height 320, leaving 2,720
    // pixels or 10,880 bytes.
    while ((side + kTextureStep) * (side + kTextureStep) <= room && side + kTextureStep <= fmt::kMaxImageSide)
        side += kTextureStep;
    const std::uint32_t height = std::min<std::uint32_t>(room / side / kTextureStep * kTextureStep, fmt::kMaxImageSide);
    std::uint32_t rest = unpacked - fixed - side * height * 4;
    // One caption column is 24 pixels of 4 bytes, 96 bytes. The 10,880 bytes above give 113
    // columns and leave 32 bytes for the fill chunk.
    const std::uint32_t extra_width = std::min<std::uint32_t>(rest / (kCaptionHeight * 4), fmt::kMaxImageSide - kCaptionMinWidth);
    rest -= extra_width * kCaptionHeight * 4;
    return {std::uint16_t(side), std::uint16_t(height), std::uint16_t(kCaptionMinWidth + extra_width), rest};
}

}  // namespace

ContentBuilder::ContentBuilder(int number, std::uint8_t grain, std::uint32_t seed) : grain_(grain), seed_(seed) {
    // Must come before the tables are indexed; Build later relies on the grain check when it
    // indexes kGrains.
    if (number < 1 || number > kSkinCount || grain >= kGrainCount) throw std::invalid_argument("no such skin or grain");
    const Look& look = kLooks[number - 1];
    const std::uint32_t unpacked = kSkinSizes[number - 1].unpacked_bytes;

    // The terminating null is part of the stored name and counts towards its size.
    std::vector<std::uint8_t> name(look.name, look.name + std::strlen(look.name) + 1);
    const Layout layout = Arrange(unpacked, fmt::kChunkHeaderSize + fmt::PaddedSize(std::uint32_t(name.size())));

    ContentWriter content;
    content.U32(fmt::kContentMagic);
    content.U16(fmt::kContentVersion);
    content.U16(fmt::kContentHeaderSize);
    content.U32(unpacked);
    content.U32(0);  // chunk count, set below
    content.Chunk(fmt::kChunkName, name);
    const PaletteColours palette = PaintPalette(look);
    std::vector<std::uint8_t> palette_bytes(palette.size() * 4);
    std::memcpy(palette_bytes.data(), palette.data(), palette_bytes.size());
    content.Chunk(fmt::kChunkPalette, palette_bytes);
    content.Chunk(fmt::kChunkImage, ImagePayload(fmt::kCaptionBar, PaintCaption(look, layout.caption_width, kCaptionHeight)));
    for (int state = fmt::kButtonNormal; state <= fmt::kButtonDisabled; ++state) {
        const auto slot = fmt::ImageSlot(state);
        content.Chunk(fmt::kChunkImage, ImagePayload(slot, PaintButton(look, slot, kButtonWidth, kButtonHeight)));
    }
    content.Chunk(fmt::kChunkImage, ImagePayload(fmt::kTabFace, PaintTab(look, kTabWidth, kTabHeight)));
    // Has to be taken just before the texture chunk is added: the current size plus the two
    // headers about to be written is where its pixels begin.
    texture_offset_ = std::uint32_t(content.size() + fmt::kChunkHeaderSize + fmt::kImageHeaderSize);
    content.Chunk(fmt::kChunkImage,
                  ImagePayload(fmt::kWindowTexture, PaintTexture(look, layout.texture_width, layout.texture_height)));
    content.Chunk(fmt::kChunkFill, std::vector<std::uint8_t>(layout.fill, 0));
    plain_ = std::move(content.bytes());
    const std::uint32_t chunks = content.chunks();
    // The count follows the magic (4 bytes), version (2), header size (2) and unpacked size (4),
    // hence offset 12.
    std::memcpy(plain_.data() + 12, &chunks, 4);
    if (plain_.size() != unpacked) throw std::logic_error("content does not come to its size");

    // The grain spreads over the texture in an order of the seed's, so that
    // any count of grainy pixels is scattered evenly and a larger count only
    // adds pixels.
    const std::uint32_t pixels = std::uint32_t(layout.texture_width) * layout.texture_height;
    std::vector<std::uint64_t> keyed(pixels);
    // The hash sits in the high half and the pixel index in the low half, so sorting shuffles the
    // pixels and equal hashes fall back to index order. The result is the same on every run, and
    // narrowing to 32 bits below recovers the index.
    for (std::uint32_t i = 0; i < pixels; ++i) keyed[i] = std::uint64_t(Hash(i ^ Hash(seed))) << 32 | i;
    std::sort(keyed.begin(), keyed.end());
    grain_order_.resize(pixels);
    for (std::uint32_t i = 0; i < pixels; ++i) grain_order_[i] = std::uint32_t(keyed[i]);
}

std::vector<std::uint8_t> ContentBuilder::Build(std::uint32_t grainy_pixels) const {
    std::vector<std::uint8_t> content = plain_;
    const Grain grain = kGrains[grain_];
    const int span = 2 * grain.amplitude + 1;
    // A count beyond the texture's pixels simply grains them all.
    for (std::uint32_t n = 0; n < grainy_pixels && n < grain_order_.size(); ++n) {
        const std::uint32_t pixel = grain_order_[n];
        std::uint8_t* bgr = content.data() + texture_offset_ + 4 * pixel;
        // Depends only on pixel and seed, not on the count, so raising the count leaves pixels
        // already grained as they were.
        const std::uint32_t noise = Hash(pixel * 3 + Hash(seed_ + 1));
        for (int channel = 0; channel < 3; ++channel) {
            // Without per_channel the three channels share one draw and move by the same step,
            // which changes brightness alone. The fourth byte of the pixel is never touched.
            const std::uint32_t draw = grain.per_channel ? Hash(noise + channel) : noise;
            // For amplitude 3 the span is 7, so the remainder 0 to 6 becomes a step from -3 to 3.
            const int step = int(draw % span) - grain.amplitude;
            // Clamping stops a bright channel from wrapping to dark: 250 + 8 becomes 255, not 2.
            bgr[channel] = std::uint8_t(std::clamp(bgr[channel] + step, 0, 255));
        }
    }
    return content;
}

// Paints and sorts anew on each call; to try several counts for one grain and seed, keep a
// ContentBuilder instead.
std::vector<std::uint8_t> BuildContent(int number, const Tuning& tuning) {
    return ContentBuilder(number, tuning.grain, tuning.seed).Build(tuning.grainy_pixels);
}

}  // namespace skin_generator
