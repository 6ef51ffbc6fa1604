// A growth animation as a GIF file, through giflib. All frames share one palette: every colour of
// the animation when it has at most 256, otherwise one made for it (see CColourCensus), onto which
// the frames are dithered (CPaletteDither). A frame after the first carries only the rectangle in
// which it differs from the picture shown before it, with the pixels it leaves as they were
// transparent (when the palette leaves an entry for that); a frame that changes nothing is not
// written, and the frame before it is shown that much longer. Frames are left in place, not
// disposed of.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/frame_difference.h"
#include "document/growth_frames.h"
#include "document/pending_frame.h"

class CPaletteDither;
struct GifFunctions;
struct GifFileType;

class CGifAnimation {
  public:
    // A picture of `size` with `frameCount` frames timed by `timing`. `palette`: at most 256 colours,
    // the frames' own (`exact`) or ones to dither them onto.
    CGifAnimation(SIZE size, std::vector<COLORREF> palette, bool exact, const CGrowthTiming& timing,
                  int frameCount);
    ~CGifAnimation();
    CGifAnimation(const CGifAnimation&) = delete;
    CGifAnimation& operator=(const CGifAnimation&) = delete;

    // Frame `index` of the animation, a 24-bit frame of the picture's size; false once the file cannot
    // be made (Finish tells why).
    bool Frame(const FrameRows& frame, int index);

    // The whole file; nothing, with the reason in `error`, when giflib could not make it.
    std::optional<std::string> Finish(std::string& error);

  private:
    void Indices(const FrameRows& frame);
    bool WritePending();
    bool Fail(const char* what);

    const GifFunctions* m_gif = nullptr;
    GifFileType* m_file = nullptr;
    std::string m_bytes;
    std::string m_problem;
    SIZE m_size;
    std::vector<COLORREF> m_palette;
    bool m_exact;
    int m_transparent;  // the entry of pixels a frame leaves as they were, or -1 for none
    CGrowthTiming m_timing;
    int m_frameCount;
    std::unique_ptr<CPaletteDither> m_dither;
    std::vector<BYTE> m_shown;    // the entries of the picture shown so far, bottom-up rows
    std::vector<BYTE> m_current;  // the entries of the frame at hand
    // The frame waiting to be written (its times in hundredths of a second) and its entries (top-down
    // rows of its rectangle).
    CPendingFrame m_pendingFrame;
    std::vector<BYTE> m_pending;
    bool m_anyWritten = false;
};
