#pragma once

// Small skins built by hand, to show the loader exactly one fault at a time.

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/skin_engine/skin_format.h"

namespace skin_fixture {

namespace fmt = skin_engine::format;

// Content written field by field; sizes and counts are whatever the test
// says, so a test can lie about any of them.
class Content {
public:
    Content& U16(std::uint16_t value) { return Raw(&value, 2); }
    Content& U32(std::uint32_t value) { return Raw(&value, 4); }
    Content& Raw(const void* data, std::size_t count) {
        const auto* begin = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), begin, begin + count);
        return *this;
    }
    Content& Header(std::uint32_t chunk_count) {
        return U32(fmt::kContentMagic).U16(fmt::kContentVersion).U16(fmt::kContentHeaderSize).U32(0).U32(chunk_count);
    }
    // A chunk whose header states `declared` bytes of payload while `payload` follows, padded.
    Content& Chunk(std::uint32_t tag, const std::vector<std::uint8_t>& payload, std::uint32_t declared) {
        U32(tag).U32(declared).Raw(payload.data(), payload.size());
        bytes.resize((bytes.size() + 3) & ~std::size_t(3), 0);
        return *this;
    }
    Content& Chunk(std::uint32_t tag, const std::vector<std::uint8_t>& payload) {
        return Chunk(tag, payload, std::uint32_t(payload.size()));
    }
    // Writes the real content size into the header; tests that want it wrong skip this.
    std::vector<std::uint8_t> Sealed() const {
        std::vector<std::uint8_t> sealed = bytes;
        const auto size = std::uint32_t(sealed.size());
        std::memcpy(sealed.data() + 8, &size, 4);
        return sealed;
    }
    std::vector<std::uint8_t> bytes;
};

// A colour of its own for each palette entry, so that every field is told apart.
constexpr std::uint32_t PaletteColour(std::uint32_t entry) { return (entry + 0x40) << 16 | (entry + 0x20) << 8 | entry; }

inline std::vector<std::uint8_t> PalettePayload() {
    std::vector<std::uint8_t> payload;
    for (std::uint32_t entry = 0; entry < fmt::kPaletteEntryCount; ++entry) {
        const std::uint32_t colour = PaletteColour(entry);
        payload.insert(payload.end(), {std::uint8_t(colour), std::uint8_t(colour >> 8), std::uint8_t(colour >> 16), 0});
    }
    return payload;
}

// Pixel i of the image is `first + i`.
inline std::vector<std::uint8_t> ImagePayload(std::uint16_t slot, std::uint16_t width, std::uint16_t height,
                                              std::uint32_t first, std::uint16_t flags = 0) {
    Content payload;
    payload.U16(slot).U16(flags).U16(width).U16(height);
    for (std::uint32_t i = 0; i < std::uint32_t(width) * height; ++i) payload.U32(first + i);
    return payload.bytes;
}

// A valid skin: palette, a 3 x 2 window texture and a 2 x 1 hot button face.
inline Content ValidContent() {
    Content content;
    content.Header(4)
        .Chunk(fmt::kChunkName, {'t', 'e', 's', 't', 0})
        .Chunk(fmt::kChunkPalette, PalettePayload())
        .Chunk(fmt::kChunkImage, ImagePayload(fmt::kWindowTexture, 3, 2, 0xFF000100))
        .Chunk(fmt::kChunkImage, ImagePayload(fmt::kButtonHot, 2, 1, 0xFF000200));
    return content;
}

}  // namespace skin_fixture
