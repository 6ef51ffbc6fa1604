// Progress of a build as a count out of a total, turned into a small fixed number of bar steps. Tells
// the caller whether the visible state changed, so the picture is repainted only when the bar moves.
#pragma once

#include <cstdint>
#include <string>

class CProgressDisplay {
  public:
    virtual ~CProgressDisplay() = default;

    // Opens a phase; barSteps -1 means as many bar steps as the total. Always true.
    virtual bool BeginPhase(const std::string& text, std::uint32_t total, std::int32_t barSteps);
    // True when the bar position or the text changed.
    virtual bool SetPosition(std::uint32_t position, const std::string& text);

    const std::string& GetText() const { return m_strText; }
    std::uint32_t GetBarSteps() const { return m_nBarSteps; }
    std::uint32_t GetBarPosition() const { return m_nBarPos; }
    std::uint32_t GetTotal() const { return m_nTotal; }
    std::uint32_t GetPosition() const { return m_nPos; }

  protected:
    // Puts the bar position on the screen.
    virtual void ShowPosition() = 0;
    // Puts the text and an empty bar of barSteps steps on the screen.
    virtual void ShowPhase(const std::string& text, std::uint32_t barSteps) = 0;

    std::string m_strText;
    std::uint32_t m_nBarSteps = 0;
    std::uint32_t m_nBarPos = 0;
    std::uint32_t m_nTotal = 0;
    std::uint32_t m_nPos = 0;
};
