// A growth animation as a lossless WebP file, through libwebp: every frame's pixels exactly. Each
// frame is encoded by libwebp's lossless encoder and the frames are made one animation by its muxer,
// as libwebp's animation encoder makes them, but without that encoder's own search for what each
// frame changed (it walks every frame column by column, nine tenths of its time for a growth
// animation), as the rectangle is known here. A frame after the first carries only the rectangle in
// which it differs from the one before (its left and top even, as the format has them), with the
// pixels it leaves as they were transparent and blended over the frame before; a frame that changes
// nothing is not written, and the frame before it is shown that much longer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/frame_difference.h"
#include "document/growth_frames.h"
#include "document/pending_frame.h"

struct WebPFunctions;
struct WebPMux;

class CWebPAnimation {
  public:
    // A picture of `size` with `frameCount` frames timed by `timing`, shown on `background`.
    CWebPAnimation(SIZE size, COLORREF background, const CGrowthTiming& timing, int frameCount);
    ~CWebPAnimation();
    CWebPAnimation(const CWebPAnimation&) = delete;
    CWebPAnimation& operator=(const CWebPAnimation&) = delete;

    // Frame `index` of the animation, a 24-bit frame of the picture's size; false once the file cannot
    // be made (Finish tells why).
    bool Frame(const FrameRows& frame, int index);

    // The whole file; nothing, with the reason in `error`, when libwebp could not make it.
    std::optional<std::string> Finish(std::string& error);

  private:
    struct Parts;

    bool Encode(const FrameRows& frame, const RECT& rect, bool first);
    bool PushPending();
    bool Fail(const char* what);

    const WebPFunctions* m_webp = nullptr;
    WebPMux* m_mux = nullptr;
    std::unique_ptr<Parts> m_parts;  // the encoder's settings
    std::string m_problem;
    SIZE m_size;
    COLORREF m_background;
    CGrowthTiming m_timing;
    int m_frameCount;
    std::vector<BYTE> m_before;  // the frame before, as stored
    // The frame waiting to be pushed (its times in thousandths of a second), its encoded picture and
    // whether it is blended over the frame before.
    CPendingFrame m_pendingFrame;
    std::string m_pending;
    bool m_pendingBlends = false;
};
