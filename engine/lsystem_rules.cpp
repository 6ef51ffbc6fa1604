#include "engine/lsystem_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/production_alternatives.h"
#include "engine/rewritten_letters.h"
#include "engine/stochastic_expansion.h"

namespace {

// Depth-first rewriting straight into the command string. The expansion of a letter entered at a
// given depth is always the same text, so once one has been written, later ones are copied from
// where it lies in the command string instead of being rewritten again. A copy is only taken when
// it ends below the limit: then every call it stands for would have been entered below the limit
// too, and the result is exactly that of rewriting each letter anew.
class CExpansion {
  public:
    CExpansion(std::string& out, const std::array<std::string_view, kLetterCount>& productions,
               std::uint32_t steps, std::int32_t& depth)
        : m_out(out),
          m_productions(productions),
          m_steps(steps),
          m_depth(depth),
          m_written(static_cast<std::size_t>(steps + 1) * kLetterCount) {}

    bool Expand(std::string_view source) {
        if (m_out.size() >= kMaxExpanded)
            return false;
        if (static_cast<std::uint32_t>(m_depth) == m_steps) {
            m_out.append(source);
            return true;
        }
        ++m_depth;
        const std::size_t n = source.size();
        std::size_t i = 0;
        while (i < n) {
            std::size_t j = i;
            while (j < n && LetterIndex(source[j]) < 0) ++j;
            m_out.append(source.data() + i, j - i);
            if (j == n)
                break;
            if (!ExpandLetter(LetterIndex(source[j])))
                return false;  // the depth stays raised: a failed rule set is not used again
            i = j + 1;
        }
        --m_depth;
        return true;
    }

  private:
    struct Span {
        std::size_t offset = 0;
        std::size_t length = 0;
        bool written = false;
    };

    bool ExpandLetter(int letter) {
        Span& span = m_written[static_cast<std::size_t>(m_depth) * kLetterCount + letter];
        const std::size_t start = m_out.size();
        if (span.written && start + span.length < kMaxExpanded) {
            CopyWithin(span);
            return true;
        }
        if (!Expand(m_productions[letter]))
            return false;
        span = {start, m_out.size() - start, true};
        return true;
    }

    void CopyWithin(const Span& span) {
        const std::size_t needed = m_out.size() + span.length;
        if (needed > m_out.capacity())
            m_out.reserve(std::max(needed, 2 * m_out.capacity()));
        // The source lies wholly before the end, and the capacity suffices: no reallocation, no overlap.
        m_out.append(m_out.data() + span.offset, span.length);
    }

    std::string& m_out;
    const std::array<std::string_view, kLetterCount>& m_productions;
    const std::uint32_t m_steps;
    std::int32_t& m_depth;
    std::vector<Span> m_written;  // by depth, then letter
};

}  // namespace

bool CLSystemRules::InitRules(std::string_view axiom, std::string_view newF, std::string_view newX,
                              std::string_view newY, std::string_view newB, std::uint32_t steps,
                              std::uint32_t seed) {
    // An axiom taken from this rule set's own command string is copied before that string is reused.
    const std::string ownAxiom =
        axiom.data() >= m_strCommands.data() && axiom.data() < m_strCommands.data() + m_strCommands.capacity()
            ? std::string(axiom)
            : std::string();
    if (!ownAxiom.empty())
        axiom = ownAxiom;
    m_strF = newF;
    m_strX = newX;
    m_strY = newY;
    m_strB = newB;
    m_nSteps = steps;
    m_strCommands.clear();
    m_nDepth = 0;
    if (steps > kMaxGenerations)
        return false;
    m_strCommands.reserve(kMaxExpanded);
    const std::array<std::string_view, kLetterCount> productions{m_strF, m_strX, m_strY, m_strB};
    if (std::any_of(productions.begin(), productions.end(), UsesAlternatives))
        return ExpandAlternatives(productions, axiom, seed);
    CExpansion expansion(m_strCommands, productions, m_nSteps, m_nDepth);
    return expansion.Expand(axiom);
}

bool CLSystemRules::ExpandAlternatives(const std::array<std::string_view, 4>& productions,
                                       std::string_view axiom, std::uint32_t seed) {
    LetterAlternatives letters;
    bool choices = false;
    for (int letter = 0; letter < kLetterCount; ++letter) {
        if (ParseAlternatives(productions[letter], letters[letter]))
            return false;
        choices = choices || letters[letter].size() > 1;
    }
    if (choices)
        return ExpandWithChoices(m_strCommands, axiom, letters, m_nSteps, seed, m_nDepth);
    // One text per letter: the weights are dropped, and the rewriting is the one without choices.
    const std::array<std::string_view, kLetterCount> texts{letters[0][0].text, letters[1][0].text,
                                                           letters[2][0].text, letters[3][0].text};
    CExpansion expansion(m_strCommands, texts, m_nSteps, m_nDepth);
    return expansion.Expand(axiom);
}

void CLSystemRules::SetTurnAngles(double startAngle, double turnAngle) {
    m_dStartAngle = startAngle;
    m_dTurnSin = std::sin(turnAngle);
    m_dTurnCos = std::cos(turnAngle);
}
