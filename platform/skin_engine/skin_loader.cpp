/*
 * Turns the bytes of a stored skin into a LoadedSkin whose theme points into one decoded heap
 * block. LoadSkin checks the stored header, allocates the block, has it decoded and hands it to
 * ParseContent, which walks the chunks and passes them to ReadPalette and ReadImage. Colours are
 * copied, but images keep pointers into the block, so block and theme must move and die together.
 * The result is built in a local object and reaches the caller's only after the last check.
 */
#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/skin_engine/lzma_raw_decoder.h"
#include "platform/skin_engine/skin_format.h"
#include "platform/skin_engine/skin_theme.h"

// Images point straight into the decoded content, so its pixel words must
// already be in the host's order.
static_assert(std::endian::native == std::endian::little, "skin content is little-endian");

namespace skin_engine {

namespace {

namespace fmt = format;

std::uint16_t ReadU16(const std::uint8_t* at) { return std::uint16_t(at[0] | at[1] << 8); }

// Each byte is widened before its shift, because a plain int holding 0x80 or more would reach the
// sign bit at 24. Bytes 78 56 34 12 give 0x12345678.
std::uint32_t ReadU32(const std::uint8_t* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

void ReadPalette(const std::uint8_t* at, Palette& palette) {
    const auto colour = [at](fmt::PaletteEntry entry) { return ReadU32(at + 4 * entry); };
    palette.window_background = colour(fmt::kWindowBackground);
    palette.window_text = colour(fmt::kWindowText);
    for (int state = 0; state < kButtonStateCount; ++state) {
        // The face and the text entries must each be consecutive and in ButtonState order, since
        // the state is added to the first of them.
        palette.button_face[state] = colour(fmt::PaletteEntry(fmt::kButtonFaceNormal + state));
        palette.button_text[state] = colour(fmt::PaletteEntry(fmt::kButtonTextNormal + state));
    }
    palette.border = colour(fmt::kBorder);
    palette.tab_background = colour(fmt::kTabBackground);
    palette.tab_selected = colour(fmt::kTabSelected);
    palette.tab_text = colour(fmt::kTabText);
    palette.label_background = colour(fmt::kLabelBackground);
    palette.label_text = colour(fmt::kLabelText);
    palette.caption_active = colour(fmt::kCaptionActive);
    palette.caption_inactive = colour(fmt::kCaptionInactive);
    palette.caption_text = colour(fmt::kCaptionText);
}

Image* SlotImage(Theme& theme, std::uint16_t slot) {
    switch (slot) {
        case fmt::kWindowTexture: return &theme.window_texture;
        case fmt::kButtonNormal: return &theme.button_faces[kButtonNormal];
        case fmt::kButtonHot: return &theme.button_faces[kButtonHot];
        case fmt::kButtonPressed: return &theme.button_faces[kButtonPressed];
        case fmt::kButtonDisabled: return &theme.button_faces[kButtonDisabled];
        case fmt::kTabFace: return &theme.tab_face;
        case fmt::kCaptionBar: return &theme.caption_bar;
        default: return nullptr;
    }
}

// `payload` has `size` readable bytes. Sizes are at most kMaxImageSide, so
// the pixel byte count cannot overflow 32 bits.
bool ReadImage(const std::uint8_t* payload, std::uint32_t size, Theme& theme, unsigned& slots_seen) {
    if (size < fmt::kImageHeaderSize) return false;
    const std::uint16_t slot = ReadU16(payload);
    const std::uint16_t flags = ReadU16(payload + 2);
    const std::uint16_t width = ReadU16(payload + 4);
    const std::uint16_t height = ReadU16(payload + 6);
    Image* image = SlotImage(theme, slot);
    // The null test comes first: it limits slot to the values SlotImage knows, where an arbitrary
    // 16-bit slot could shift past the width of slots_seen.
    if (image == nullptr || (slots_seen & (1u << slot)) != 0 || flags != 0) return false;
    if (width == 0 || height == 0 || width > fmt::kMaxImageSide || height > fmt::kMaxImageSide) return false;
    // The match is exact: a 2 by 3 image needs the header plus 24 bytes, no more and no less.
    if (size != fmt::kImageHeaderSize + std::uint32_t(width) * height * 4) return false;
    slots_seen |= 1u << slot;
    image->width = width;
    image->height = height;
    // The pixels live only as long as the decoded block. The cast needs a 4-aligned address, which
    // rests on chunk offsets and header sizes being multiples of four.
    image->pixels = reinterpret_cast<const std::uint32_t*>(payload + fmt::kImageHeaderSize);
    return true;
}

// Fills `theme` from the decoded content, or returns false on the first
// fault. `content` is 4-aligned (it comes from malloc).
bool ParseContent(const std::uint8_t* content, std::uint32_t size, Theme& theme) {
    if (size < fmt::kContentHeaderSize) return false;
    if (ReadU32(content) != fmt::kContentMagic || ReadU16(content + 4) != fmt::kContentVersion ||
        ReadU16(content + 6) != fmt::kContentHeaderSize || ReadU32(content + 8) != size)
        return false;
    const std::uint32_t chunk_count = ReadU32(content + 12);
    if (chunk_count > fmt::kMaxChunkCount) return false;

    bool palette_seen = false;
    unsigned slots_seen = 0;
    std::uint32_t offset = fmt::kContentHeaderSize;
    for (std::uint32_t chunk = 0; chunk < chunk_count; ++chunk) {
        // offset never exceeds size here, so the subtraction cannot wrap: the header check ensures
        // it at the start, the padded size check after each chunk.
        if (size - offset < fmt::kChunkHeaderSize) return false;
        const std::uint32_t tag = ReadU32(content + offset);
        const std::uint32_t payload_size = ReadU32(content + offset + 4);
        offset += fmt::kChunkHeaderSize;
        // The first test bounds the size, so the rounding in the second cannot wrap.
        if (payload_size > size - offset || fmt::PaddedSize(payload_size) > size - offset) return false;
        const std::uint8_t* payload = content + offset;
        if (tag == fmt::kChunkPalette) {
            if (palette_seen || payload_size != 4 * fmt::kPaletteEntryCount) return false;
            ReadPalette(payload, theme.palette);
            palette_seen = true;
        } else if (tag == fmt::kChunkImage) {
            if (!ReadImage(payload, payload_size, theme, slots_seen)) return false;
        }
        // A chunk with any other tag is stepped over, not refused.
        offset += fmt::PaddedSize(payload_size);
    }
    // The chunks must end exactly where the content does, so trailing bytes fail. A chunk count of
    // zero fails too, as it leaves palette_seen false.
    return palette_seen && offset == size;
}

}  // namespace

// The copied image pointers stay valid because the heap block itself does not move. The source's
// theme is cleared so that it keeps no pointers into a block it has given up.
LoadedSkin::LoadedSkin(LoadedSkin&& other) noexcept : content_(other.content_), theme_(other.theme_) {
    other.content_ = nullptr;
    other.theme_ = Theme{};
}

LoadedSkin& LoadedSkin::operator=(LoadedSkin&& other) noexcept {
    if (this != &other) {
        std::free(content_);
        content_ = other.content_;
        theme_ = other.theme_;
        other.content_ = nullptr;
        other.theme_ = Theme{};
    }
    return *this;
}

LoadedSkin::~LoadedSkin() { std::free(content_); }

bool LoadSkin(const std::uint8_t* bytes, std::uint32_t count, LoadedSkin& out) {
    // At least one coded byte must follow the header; this also keeps the subtraction for the
    // coded size from wrapping.
    if (bytes == nullptr || count <= fmt::kStoredHeaderSize) return false;
    if (std::memcmp(bytes, fmt::kStoredMagic, sizeof fmt::kStoredMagic) != 0 ||
        std::memcmp(bytes + fmt::kLzmaPropertiesOffset, fmt::kLzmaProperties, sizeof fmt::kLzmaProperties) != 0)
        return false;
    const std::uint32_t unpacked_size = ReadU32(bytes + fmt::kUnpackedSizeOffset);
    if (unpacked_size < fmt::kContentHeaderSize || unpacked_size > fmt::kMaxUnpackedSize) return false;

    // Each early return below destroys this object, which frees the block and leaves `out`
    // untouched.
    LoadedSkin loaded;
    loaded.content_ = static_cast<std::uint8_t*>(std::malloc(unpacked_size));
    if (loaded.content_ == nullptr) return false;
    if (!DecodeRawLzmaExactly(bytes + fmt::kLzmaPropertiesOffset, bytes + fmt::kStoredHeaderSize,
                              count - fmt::kStoredHeaderSize, loaded.content_, unpacked_size))
        return false;
    if (!ParseContent(loaded.content_, unpacked_size, loaded.theme_)) return false;
    // This frees the skin `out` held before, so image pointers taken from that one dangle from
    // here on.
    out = std::move(loaded);
    return true;
}

}  // namespace skin_engine
