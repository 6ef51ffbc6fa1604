// Thinner lines with every bracket level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// width ÷ (√branches)^level: with branches 2 the width halves every two levels, with 4 every level.
double BranchWidth(double width, double branches, std::uint32_t level);

// The width of a line at bracket `depth`: thinned when asked, else the width itself. Each level's
// width is worked out once per pass; the levels a picture uses are few.
class CBranchWidths {
  public:
    CBranchWidths(double width, double branches, bool thinning)
        : m_width(width), m_branches(branches), m_thinning(thinning) {}

    double At(std::int32_t depth) {
        if (!m_thinning)
            return m_width;
        const auto level = static_cast<std::uint32_t>(depth);
        if (level > kKeptLevels)
            return BranchWidth(m_width, m_branches, level);
        while (m_levels.size() <= level)
            m_levels.push_back(BranchWidth(m_width, m_branches, static_cast<std::uint32_t>(m_levels.size())));
        return m_levels[level];
    }

  private:
    static constexpr std::uint32_t kKeptLevels = 4096;  // deeper ones are worked out each time

    double m_width;
    double m_branches;
    bool m_thinning;
    std::vector<double> m_levels;
};
