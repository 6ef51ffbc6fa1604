// Floyd-Steinberg error diffusion of 24-bit frames onto a palette, with OrvImage's kernel, integer
// arithmetic and order (as its depth conversion dithers): the bottom line first, each line from the
// left, the errors carried to the next line up. Each colour goes to the palette entry nearest to it
// (smallest squared distance, the first on a tie), found exactly: the same colours give the same
// entries in every frame, so what a frame leaves unchanged keeps its entries.
//
// A frame is dithered from the first line (bottom first) that differs from the frame before: the lines
// before it, and the errors they carry, are those of the frame before, whose carried errors are kept
// every kKeptEvery lines.
#pragma once

#include <cstdint>
#include <vector>

#include "document/frame_difference.h"

class CPaletteDither {
  public:
    // At most 256 entries.
    explicit CPaletteDither(std::vector<COLORREF> palette);

    // The frame's entries: bottom-up rows of `frame.width` bytes, valid until the next frame. Every
    // frame has the geometry of the first.
    const BYTE* Frame(const FrameRows& frame);

  private:
    using Lanes = std::int32_t __attribute__((vector_size(16)));  // red, green, blue, unused

    static constexpr LONG kKeptEvery = 16;

    BYTE Nearest(Lanes colour);
    void DitherLine(const BYTE* pixels, BYTE* out);

    std::vector<COLORREF> m_palette;
    std::vector<Lanes> m_colours;  // the palette as lanes
    LONG m_width = 0;
    LONG m_height = 0;
    std::vector<BYTE> m_before;   // the frame before, as stored
    std::vector<BYTE> m_indices;  // its entries
    // The errors carried into the line at hand, one lane set a pixel after one in front that takes
    // what goes past the left end; and those carried into every kKeptEvery-th line of the frame before.
    std::vector<Lanes> m_errors;
    std::vector<Lanes> m_kept;
    // Colours already looked up, as colour + 1 (0: free), and their entries.
    std::vector<std::uint32_t> m_keys;
    std::vector<BYTE> m_entries;
    std::size_t m_used = 0;
};
