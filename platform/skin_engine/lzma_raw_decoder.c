#include "lzma_raw_decoder.h"

#include <stdlib.h>

#include "LzmaDec.h"

static void* AllocateProbabilities(void* unused, size_t size) {
    (void)unused;
    return malloc(size);
}

static void FreeProbabilities(void* unused, void* address) {
    (void)unused;
    free(address);
}

int DecodeRawLzmaExactly(const unsigned char* properties, const unsigned char* in, size_t in_size,
                         unsigned char* out, size_t out_size) {
    ISzAlloc allocator = {AllocateProbabilities, FreeProbabilities};
    SizeT produced = out_size;
    SizeT consumed = in_size;
    ELzmaStatus status;
    /* LZMA_FINISH_END makes the decoder check that the stream really ends at
       the last output byte; without end marker it then reports "maybe
       finished", the only status a complete stream can give. */
    const SRes result = LzmaDecode(out, &produced, in, &consumed, properties, LZMA_PROPS_SIZE, LZMA_FINISH_END,
                                   &status, &allocator);
    return result == SZ_OK && status == LZMA_STATUS_MAYBE_FINISHED_WITHOUT_MARK && produced == out_size &&
           consumed == in_size;
}
