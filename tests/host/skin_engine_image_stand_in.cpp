#include "skin/skin_engine_image.h"

#include <array>
#include <cstdint>

// The host build has no engine library to embed: the skin module's tests get
// this small fixed block in its place. Its bytes differ from position to
// position, so a shifted or shortened copy shows.
namespace {

constexpr auto kStandIn = [] {
    std::array<std::uint8_t, 1031> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    bytes[0] = 'M';
    bytes[1] = 'Z';
    return bytes;
}();

}  // namespace

namespace skin {

runtime::ByteBlock SkinEngineImage() { return {kStandIn.data(), kStandIn.size()}; }

}  // namespace skin
