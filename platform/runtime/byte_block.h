#pragma once

#include <cstdint>

namespace runtime {

// A read-only run of bytes with its 32-bit count. Built-in blocks live for the
// whole process and are handed on in place; an empty block has count 0.
struct ByteBlock {
    const std::uint8_t* bytes = nullptr;
    std::uint32_t count = 0;
};

}  // namespace runtime
