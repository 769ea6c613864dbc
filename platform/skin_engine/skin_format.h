#pragma once

// The skin file as it is stored and the content it unpacks to. The engine's
// loader reads it and the skin generator writes it; both take every offset,
// tag and limit from here. All numbers are little-endian.
//
// Stored skin:
//   0  4  ".SHE"
//   4  1  0x00
//   5  1  0x03
//   6  4  unpacked size of the content
//  10  5  LZMA properties: 0x5D (lc 3, lp 0, pb 2), dictionary size 8 MiB
//  15  .. raw LZMA data without end marker; decodes to exactly the unpacked
//         size and uses up exactly the rest of the file
//
// Content (the unpacked bytes):
//   header (16 bytes): "ZSKN", version (u16), header size (u16, 16),
//                      content size (u32, the whole content), chunk count (u32)
//   then exactly `chunk count` chunks filling the rest of the content, each:
//     tag (u32), payload size (u32), payload, zero padding to a multiple of 4
//   Every chunk therefore starts 4-aligned, and so do the pixels of images.
//
// Chunks:
//   PALT  the palette, required once: kPaletteEntryCount colours, 0x00BBGGRR,
//         in the order of PaletteEntry
//   IMAG  one image, at most once per slot: slot (u16), flags (u16, 0),
//         width (u16), height (u16), then width * height pixels 0xAARRGGBB,
//         rows top-down
//   NAME  the skin's name, ASCII; informational
//   FILL  zero bytes that round the content to its stored size
// A reader skips chunks whose tag it does not know, so later versions of the
// same major version may add chunk kinds.

#include <cstdint>

namespace skin_engine::format {

inline constexpr std::uint8_t kStoredMagic[6] = {'.', 'S', 'H', 'E', 0x00, 0x03};
inline constexpr std::uint8_t kLzmaProperties[5] = {0x5D, 0x00, 0x00, 0x80, 0x00};
inline constexpr std::uint32_t kLzmaDictionarySize = 8u << 20;
inline constexpr std::uint32_t kUnpackedSizeOffset = 6;
inline constexpr std::uint32_t kLzmaPropertiesOffset = 10;
inline constexpr std::uint32_t kStoredHeaderSize = 15;
// Well above the largest built-in skin (1,028,620 bytes), and low enough that
// a hostile size cannot make the engine allocate much.
inline constexpr std::uint32_t kMaxUnpackedSize = 4u << 20;

constexpr std::uint32_t Tag(char a, char b, char c, char d) {
    return std::uint32_t(std::uint8_t(a)) | std::uint32_t(std::uint8_t(b)) << 8 |
           std::uint32_t(std::uint8_t(c)) << 16 | std::uint32_t(std::uint8_t(d)) << 24;
}

inline constexpr std::uint32_t kContentMagic = Tag('Z', 'S', 'K', 'N');
inline constexpr std::uint16_t kContentVersion = 1;
inline constexpr std::uint32_t kContentHeaderSize = 16;
inline constexpr std::uint32_t kChunkHeaderSize = 8;
inline constexpr std::uint32_t kMaxChunkCount = 64;

inline constexpr std::uint32_t kChunkPalette = Tag('P', 'A', 'L', 'T');
inline constexpr std::uint32_t kChunkImage = Tag('I', 'M', 'A', 'G');
inline constexpr std::uint32_t kChunkName = Tag('N', 'A', 'M', 'E');
inline constexpr std::uint32_t kChunkFill = Tag('F', 'I', 'L', 'L');

enum PaletteEntry : std::uint32_t {
    kWindowBackground,
    kWindowText,
    kButtonFaceNormal,
    kButtonFaceHot,
    kButtonFacePressed,
    kButtonFaceDisabled,
    kButtonTextNormal,
    kButtonTextHot,
    kButtonTextPressed,
    kButtonTextDisabled,
    kBorder,
    kTabBackground,
    kTabSelected,
    kTabText,
    kLabelBackground,
    kLabelText,
    kCaptionActive,
    kCaptionInactive,
    kCaptionText,
    kPaletteEntryCount
};

enum ImageSlot : std::uint16_t {
    kWindowTexture,
    kButtonNormal,
    kButtonHot,
    kButtonPressed,
    kButtonDisabled,
    kTabFace,
    kCaptionBar,
    kImageSlotCount
};

inline constexpr std::uint32_t kImageHeaderSize = 8;
inline constexpr std::uint16_t kMaxImageSide = 1024;

constexpr std::uint32_t PaddedSize(std::uint32_t payload_size) { return (payload_size + 3u) & ~3u; }

}  // namespace skin_engine::format
