// The frame an animation holds back until it is known how long it shows: until the next frame that
// changes something, as a frame that changes nothing only makes the one before it show longer.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/types.h"

class CPendingFrame {
  public:
    bool Waiting() const { return m_waiting; }
    // Where the waiting frame lies on the picture.
    const RECT& Rect() const { return m_rect; }

    // A new frame of `rect` waits, shown until `end` (in the animation's units of time) so far.
    void Wait(const RECT& rect, std::int64_t end) {
        m_rect = rect;
        m_end = end;
        m_waiting = true;
    }
    // The frame at hand changes nothing: the one before it shows on until `end`.
    void ShowUntil(std::int64_t end) { m_end = end; }

    // The waiting frame is written: how long it shows after the frame written before it, at most
    // `longest`.
    std::int64_t Write(std::int64_t longest) {
        m_waiting = false;
        const std::int64_t shows = std::clamp<std::int64_t>(m_end - m_writtenEnd, 0, longest);
        m_writtenEnd = m_end;
        return shows;
    }

  private:
    RECT m_rect{};
    std::int64_t m_end = 0;
    bool m_waiting = false;
    std::int64_t m_writtenEnd = 0;  // when the last written frame ends
};
