// The colours an animation shows, each counted as often as it appears: every pixel of the first
// frame, then every pixel a later frame changes; and the palette that stands for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "document/frame_difference.h"

class CColourCensus {
  public:
    // Counts every pixel of a 24-bit frame.
    void CountFrame(const FrameRows& frame);
    // Counts the pixels inside `changed` where the 24-bit frame `after` differs from `before`.
    void CountChanges(const FrameRows& before, const BYTE* after, const RECT& changed);

    std::size_t Distinct() const { return m_counts.size(); }

    // Every colour, when there are at most `most`; otherwise at most `most` colours that stand for them
    // all: the colours are cut into boxes, each time the box of the largest spread along its widest
    // channel at its median (but never a box whose colours differ by 4 or less in every channel);
    // each box gives its own most frequent colour when that holds half of the box or more (so the
    // background and the line colour stay exact), else the mean of its colours; and a box's colour
    // that differs by 4 or less from that of a box of more pixels is left out.
    std::vector<COLORREF> Palette(std::size_t most) const;

  private:
    void Add(COLORREF colour, std::uint64_t count) { m_counts[colour] += count; }

    std::unordered_map<COLORREF, std::uint64_t> m_counts;
};
