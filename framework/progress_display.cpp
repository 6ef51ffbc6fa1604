/*
 * Scales a position within a phase to bar steps and redraws only when the step or the text
 * differs.
 */
#include "framework/progress_display.h"

bool CProgressDisplay::BeginPhase(const std::string& text, std::uint32_t total, std::int32_t barSteps) {
    m_strText = text;
    m_nTotal = total;
    m_nBarSteps = barSteps == -1 ? total : static_cast<std::uint32_t>(barSteps);
    m_nPos = 0;
    m_nBarPos = 0;
    ShowPhase(text, m_nBarSteps);
    ShowPosition();
    return true;
}

bool CProgressDisplay::SetPosition(std::uint32_t position, const std::string& text) {
    // Kept before the replacement below, so that a new text counts as a change even when the bar
    // stands still.
    const std::string previousText = m_strText;
    if (!text.empty())
        m_strText = text;
    if (m_nBarSteps == 0)
        return false;
    m_nPos = position;
    if (position > m_nTotal)
        return false;
    // Widened so that long command strings (bar steps x position above 2^32) keep the right step.
    const auto barPos = static_cast<std::uint32_t>(std::uint64_t{m_nBarSteps} * position / m_nTotal);
    // With a total of 200 and 10 bar steps, positions 40 to 59 all give step 2.
    const bool changed = barPos != m_nBarPos || m_strText != previousText;
    m_nBarPos = barPos;
    if (changed)
        ShowPosition();
    return changed;
}
