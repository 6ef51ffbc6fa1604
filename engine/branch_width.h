// Thinner lines with every bracket level.
#pragma once

#include <cstdint>

// width ÷ (√branches)^level: with branches 2 the width halves every two levels, with 4 every level.
double BranchWidth(double width, double branches, std::uint32_t level);

// The width of a line at bracket `depth`: thinned when asked, else the width itself. Keeps the last
// level's value, since the level changes only at brackets.
class CBranchWidths {
  public:
    CBranchWidths(double width, double branches, bool thinning)
        : m_width(width), m_branches(branches), m_thinning(thinning), m_current(width) {}

    double At(std::int32_t depth) {
        if (!m_thinning)
            return m_width;
        if (depth != m_currentDepth) {
            m_current = BranchWidth(m_width, m_branches, static_cast<std::uint32_t>(depth));
            m_currentDepth = depth;
        }
        return m_current;
    }

  private:
    double m_width;
    double m_branches;
    bool m_thinning;
    double m_current;
    std::int32_t m_currentDepth = -1;
};
