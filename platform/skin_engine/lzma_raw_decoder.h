#pragma once

// A plain interface to the LZMA decoder source that Debian's lzma-dev
// installs. Its own header includes <windows.h> on Windows, so only the C
// file behind this one sees it.

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// Decodes a raw LZMA stream without end marker. Returns 1 only when the five
// property bytes are valid and the stream yields exactly `out_size` bytes
// into `out` while using up exactly `in_size` coded bytes; 0 otherwise.
int DecodeRawLzmaExactly(const unsigned char* properties, const unsigned char* in, size_t in_size,
                         unsigned char* out, size_t out_size);

#ifdef __cplusplus
}
#endif
