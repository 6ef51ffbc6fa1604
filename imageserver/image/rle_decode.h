// Decoders of the published bitmap RLE8 and RLE4 schemes into uncompressed bottom-up rows. They read
// only the srcBytes given and write only inside the rows block (height rows of stride bytes, of which
// the first width pixels of a row are picture; runs may fill the padding after them). A stream that
// runs past its stored row, its last row or its bytes stops decoding where it broke; what was decoded
// stays.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

enum class RleOutcome {
    Complete,  // end of bitmap reached
    Broken,    // the stream ended early or ran outside the picture; decoding stopped there
    Delta,     // a delta escape (0, 2), which is not handled
};

struct RleTarget {
    BYTE* rows;
    std::uint32_t stride;
    int width;
    int height;
};

RleOutcome DecodeRle8(const BYTE* src, std::size_t srcBytes, const RleTarget& target);
RleOutcome DecodeRle4(const BYTE* src, std::size_t srcBytes, const RleTarget& target);
