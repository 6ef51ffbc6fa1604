// The grammar shared by the plane and the spatial rule set: four productions, the number of
// generations, the turtle's start and turn angles, and the command string they expand into.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Expansion stops once the command string holds this many characters.
inline constexpr std::size_t kMaxExpanded = 524288;
// More generations than this are refused, so expansion never recurses without bound.
inline constexpr std::uint32_t kMaxGenerations = 1000;

class CLSystemRules {
  public:
    // Number of characters of the command string.
    std::uint32_t GetLength() const { return static_cast<std::uint32_t>(m_strCommands.size()); }
    const std::string& GetCommands() const { return m_strCommands; }
    // Expansion depth while expanding; bracket nesting level during a drawing or writing pass.
    std::int32_t GetDepth() const { return m_nDepth; }
    // Commands interpreted by the last turtle pass, stored when the pass ends; while it runs, the
    // build learns the running count from each checkpoint.
    std::int32_t GetCount() const { return m_nCount; }

  protected:
    // Stores the productions and expands the axiom `steps` times, choosing between a production's
    // alternatives by the numbers `seed` gives (see variation_numbers.h). False when the expansion
    // reached kMaxExpanded, when steps exceeds kMaxGenerations, or when a production's alternatives
    // do not read (ParseAlternatives).
    bool InitRules(std::string_view axiom, std::string_view newF, std::string_view newX,
                   std::string_view newY, std::string_view newB, std::uint32_t steps, std::uint32_t seed);
    // The expansion of productions written with alternatives or weights.
    bool ExpandAlternatives(const std::array<std::string_view, 4>& productions, std::string_view axiom,
                            std::uint32_t seed);
    // Stores the start angle and the sine and cosine of the turn angle.
    void SetTurnAngles(double startAngle, double turnAngle);

    std::string m_strCommands;
    std::string m_strF;
    std::string m_strX;
    std::string m_strY;
    std::string m_strB;
    std::uint32_t m_nSteps = 0;
    double m_dStartAngle = 0.0;
    double m_dTurnSin = 0.0;
    double m_dTurnCos = 1.0;
    std::int32_t m_nDepth = 0;
    std::int32_t m_nCount = 0;
};
