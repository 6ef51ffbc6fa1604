#include "engine/stochastic_expansion.h"

#include <cstring>
#include <limits>

#include "engine/expansion_plan.h"
#include "engine/lsystem_rules.h"

namespace {

// Copies a text with fixed-size moves where it is short: what they write past its end is written over
// by the next text or cut off at the end. Source and target do not overlap; a short source has
// kShortText bytes of room after it.
inline char* Put(char* p, const char* from, std::size_t length) {
    if (length <= kShortText) {
        std::memcpy(p, from, kShortText);
    } else if (length <= 2 * kShortText) {
        std::memcpy(p, from, kShortText);
        std::memcpy(p + length - kShortText, from + length - kShortText, kShortText);
    } else {
        std::memcpy(p, from, length);
    }
    return p + length;
}

// The depth-first rewriting, with a text chosen per occurrence, written straight into the output. A
// text whose letters meet no choice always expands to the same text at the same depth: once written,
// later ones are copied from where it lies in the output, when the copy ends below the limit (then
// every rewriting it stands for would have been entered below the limit too). The last three
// generations run from the plan, without a call per occurrence; where the whole of them stays below
// the limit, without a test of it either.
class CChoosingExpansion {
  public:
    CChoosingExpansion(std::string& out, const CExpansionPlan& plan, std::uint32_t steps, std::uint32_t seed)
        : m_out(out), m_plan(plan), m_steps(steps) {
        m_written.assign((static_cast<std::size_t>(steps) + 1) * plan.TextCount(), Span{});
        m_numbers.reserve(static_cast<std::size_t>(steps) + 1);
        for (std::uint32_t generation = 0; generation <= steps; ++generation)
            m_numbers.emplace_back(seed, generation);
    }

    // Appends the expansion of the axiom; false, with the depth it failed at, at the limit.
    bool Run(std::int32_t& depth) {
        const std::size_t start = m_out.size();
        m_out.resize(start + kMaxExpanded + kShortText);
        m_begin = m_out.data();
        m_end = m_begin + m_out.size();
        m_p = m_begin + start;
        const bool done = Expand(m_plan.Axiom(), 0);
        m_out.resize(static_cast<std::size_t>(m_p - m_begin));
        depth = done ? 0 : m_failedDepth;
        return done;
    }

  private:
    static constexpr std::uint32_t kUnwritten = std::numeric_limits<std::uint32_t>::max();
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length = kUnwritten;
    };

    std::size_t Offset(const char* p) const { return static_cast<std::size_t>(p - m_begin); }

    // Room for `bytes` more, and for a fixed-size move after them.
    void Reserve(std::size_t bytes) {
        if (static_cast<std::size_t>(m_end - m_p) >= bytes + kShortText)
            return;
        const std::size_t offset = Offset(m_p);
        m_out.resize(std::max(2 * m_out.size(), offset + bytes + kShortText));
        m_begin = m_out.data();
        m_end = m_begin + m_out.size();
        m_p = m_begin + offset;
    }

    bool Fail(std::uint32_t depth) {
        m_failedDepth = static_cast<std::int32_t>(depth);
        return false;
    }

    static const CText& Chosen(const CLetterRule& rule, CVariationNumbers& numbers) {
        return *rule.texts[rule.chooses ? rule.pick->Pick(numbers.Next()) : 0];
    }

    // The rewriting of `text` entered at `depth`: the limit is tested on entry.
    bool Expand(const CText& text, std::uint32_t depth) {
        if (Offset(m_p) >= kMaxExpanded)
            return Fail(depth);
        if (depth == m_steps) {
            Reserve(text.whole.length);
            m_p = Put(m_p, text.whole.data, text.whole.length);
            return true;
        }
        if (depth + 1 == m_steps) {
            Reserve(text.lastMaxBytes);
            return LastTwo(text, m_p, m_numbers[m_steps]) || Fail(m_steps);
        }
        if (depth + 2 == m_steps)
            return LastThree(text);
        const std::uint32_t generation = depth + 1;
        for (const Step& step : text.steps) {
            Reserve(step.literals.length);
            m_p = Put(m_p, step.literals.data, step.literals.length);
            if (step.letter == nullptr)
                break;
            if (!ExpandLetter(*step.letter, generation))
                return false;
        }
        return true;
    }

    bool ExpandLetter(const CLetterRule& rule, std::uint32_t generation) {
        const CText& text = Chosen(rule, m_numbers[generation]);
        if (text.meetsChoices)
            return Expand(text, generation);
        Span& span = m_written[generation * m_plan.TextCount() + text.slot];
        const std::size_t start = Offset(m_p);
        if (span.length != kUnwritten && start + span.length < kMaxExpanded) {
            Reserve(span.length);
            // The span ends at or before p: a fixed-size move of a short one reads bytes of the output.
            const char* from = m_begin + span.offset;
            if (span.length <= kShortText) {
                char block[kShortText];
                std::memcpy(block, from, kShortText);
                std::memcpy(m_p, block, kShortText);
            } else {
                std::memcpy(m_p, from, span.length);
            }
            m_p += span.length;
            return true;
        }
        if (!Expand(text, generation))
            return false;
        span = {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(Offset(m_p) - start)};
        return true;
    }

    // The text entered two generations before the last: its letters rewritten by the next one, each
    // of their texts by LastTwo. Kept in locals: every byte written could otherwise be a store into
    // the members.
    bool LastThree(const CText& text) {
        Reserve(text.aboveMaxBytes);
        char* p = m_p;
        CVariationNumbers above = m_numbers[m_steps - 1];
        CVariationNumbers last = m_numbers[m_steps];
        bool done = true;
        const bool belowLimit = Offset(p) + text.aboveMaxBytes < kMaxExpanded;
        for (const Step& step : text.steps) {
            p = Put(p, step.literals.data, step.literals.length);
            if (step.letter == nullptr)
                break;
            const CText& chosen = Chosen(*step.letter, above);
            if (belowLimit) {
                LastTwoBelowLimit(chosen, p, last);
            } else if (Offset(p) >= kMaxExpanded || !LastTwo(chosen, p, last)) {
                done = false;
                break;
            }
        }
        m_numbers[m_steps - 1] = above;
        m_numbers[m_steps] = last;
        m_p = p;
        return done || Fail(m_steps - 1);
    }

    // The text's letters rewritten by the last generation, whose texts stand as they are, with the
    // limit tested where each rewriting begins. Room for text.lastMaxBytes is there.
    bool LastTwo(const CText& text, char*& p, CVariationNumbers& numbers) const {
        if (Offset(p) + text.lastMaxBytes < kMaxExpanded) {
            LastTwoBelowLimit(text, p, numbers);
            return true;
        }
        for (const LastStep& step : text.lastSteps) {
            if (step.lastEntry >= 0 && Offset(p) + static_cast<std::size_t>(step.lastEntry) >= kMaxExpanded)
                return false;
            p = Put(p, step.fixed.data, step.fixed.length);
            if (step.letter == nullptr)
                break;
            if (Offset(p) >= kMaxExpanded)
                return false;
            const TextRef& chosen = step.letter->verbatim[step.letter->pick->Pick(numbers.Next())];
            p = Put(p, chosen.data, chosen.length);
        }
        return true;
    }

    // LastTwo where every rewriting in it begins below the limit. The position and the numbers are
    // worked in locals: through the references, every byte written could be a store into them.
    [[gnu::always_inline]] static void LastTwoBelowLimit(const CText& text, char*& at,
                                                         CVariationNumbers& from) {
        char* p = at;
        CVariationNumbers numbers = from;
        if (!text.combined.empty()) {
            std::size_t index = 0;
            for (const LastStep& step : text.lastSteps)
                if (step.letter != nullptr)
                    index = index * step.letter->count + step.letter->pick->Pick(numbers.Next());
            const TextRef& whole = text.combined[index];
            p = Put(p, whole.data, whole.length);
        } else {
            for (const LastStep& step : text.lastSteps) {
                p = Put(p, step.fixed.data, step.fixed.length);
                if (step.letter == nullptr)
                    break;
                const TextRef& chosen = step.letter->verbatim[step.letter->pick->Pick(numbers.Next())];
                p = Put(p, chosen.data, chosen.length);
            }
        }
        at = p;
        from = numbers;
    }

    std::string& m_out;
    const CExpansionPlan& m_plan;
    const std::uint32_t m_steps;
    std::vector<CVariationNumbers> m_numbers;  // by generation
    std::vector<Span> m_written;               // by depth, then text
    char* m_begin = nullptr;
    char* m_end = nullptr;
    char* m_p = nullptr;
    std::int32_t m_failedDepth = 0;
};

}  // namespace

bool ExpandWithChoices(std::string& out, std::string_view axiom, const LetterAlternatives& letters,
                       std::uint32_t steps, std::uint32_t seed, std::int32_t& depth) {
    const CExpansionPlan plan(letters, axiom);
    CChoosingExpansion expansion(out, plan, steps, seed);
    return expansion.Run(depth);
}
