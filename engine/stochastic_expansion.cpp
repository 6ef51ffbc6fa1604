#include "engine/stochastic_expansion.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/lsystem_rules.h"
#include "engine/rewritten_letters.h"
#include "engine/variation_numbers.h"

namespace {

// Texts up to this long are copied with one fixed-size move; every text in the arena, and the end of
// the output, keep this much room after them.
constexpr std::size_t kShortText = 32;

bool HoldsLetterOf(std::string_view text, const std::array<bool, kLetterCount>& letters) {
    return std::any_of(text.begin(), text.end(), [&](char c) {
        const int letter = LetterIndex(c);
        return letter != kNoLetter && letters[letter];
    });
}

// Letters whose rewriting meets a choice, at once or through a letter of one of their texts.
std::array<bool, kLetterCount> LettersMeetingChoices(const LetterAlternatives& letters) {
    std::array<bool, kLetterCount> meets{};
    for (int letter = 0; letter < kLetterCount; ++letter) meets[letter] = letters[letter].size() > 1;
    for (bool grew = true; grew;) {
        grew = false;
        for (int letter = 0; letter < kLetterCount; ++letter) {
            if (meets[letter])
                continue;
            for (const CAlternative& alternative : letters[letter])
                meets[letter] = meets[letter] || HoldsLetterOf(alternative.text, meets);
            grew = grew || meets[letter];
        }
    }
    return meets;
}

// Copies a short text as one fixed-size block: what follows it is written over by the next text or cut
// off at the end. Source and target do not overlap.
inline char* PutShort(char* p, const char* from, std::size_t length) {
    std::memcpy(p, from, kShortText);
    return p + length;
}

inline char* Put(char* p, const char* from, std::size_t length) {
    if (length <= kShortText)
        return PutShort(p, from, length);
    std::memcpy(p, from, length);
    return p + length;
}

struct CText;

// A text in the arena.
struct TextRef {
    const char* data = nullptr;
    std::uint32_t length = 0;
};

// How one letter is rewritten: by one text, or by the text a number picks.
struct CLetterRule {
    bool chooses = false;
    const CText* const* texts = nullptr;  // by the index the pick gives
    const TextRef* verbatim = nullptr;    // the same texts as they stand, for the last generation
    const CWeightedPick* pick = nullptr;
};

// A run of literals, then a letter (none after the last run).
struct Step {
    TextRef literals;
    const CLetterRule* letter;
};

// For the last two generations: text that is the same every time (literals, and the texts of letters
// without alternatives), then a letter that chooses (none after the last).
struct LastStep {
    TextRef fixed;
    // Where, inside `fixed`, the last rewriting of a letter begins (the limit is tested there); -1: none.
    std::int32_t lastEntry;
    const CLetterRule* letter;
};

// A text a letter may be rewritten by (or the axiom), compiled for the rewriting.
struct CText {
    TextRef whole;
    std::vector<Step> steps;
    std::vector<LastStep> lastSteps;
    std::size_t lastMaxBytes = 0;  // the most its last two generations write
    bool meetsChoices = false;     // a letter of it meets a choice: its rewriting differs every time
    std::size_t slot = 0;          // where a rewriting that never differs is remembered
};

// The depth-first rewriting, with a text chosen per occurrence, written straight into the output. A
// text whose letters meet no choice always expands to the same text at the same depth: once written,
// later ones are copied from where it lies in the output, when the copy ends below the limit (then
// every rewriting it stands for would have been entered below the limit too). The last two
// generations of a text run from a plan made once: fixed texts, and the letters that choose.
class CChoosingExpansion {
  public:
    CChoosingExpansion(std::string& out, std::string_view axiom, const LetterAlternatives& letters,
                       std::uint32_t steps, std::uint32_t seed)
        : m_out(out), m_steps(steps) {
        const std::array<bool, kLetterCount> meets = LettersMeetingChoices(letters);
        // Every text goes into the arena first; the plans point into it once it no longer moves.
        std::vector<std::string_view> sources;
        for (const std::vector<CAlternative>& alternatives : letters)
            for (const CAlternative& alternative : alternatives) sources.push_back(alternative.text);
        sources.push_back(axiom);
        const std::vector<std::string> lastFixed = LastFixedTexts(letters, sources);
        std::vector<std::size_t> offsets;
        for (std::string_view text : sources) offsets.push_back(Store(text));
        std::vector<std::size_t> fixedOffsets;
        for (const std::string& text : lastFixed) fixedOffsets.push_back(Store(text));

        m_texts = std::make_unique<CText[]>(sources.size());
        std::size_t index = 0;
        for (int letter = 0; letter < kLetterCount; ++letter) {
            CLetterRule& rule = m_rules[letter];
            rule.chooses = letters[letter].size() > 1;
            m_picks[letter] = CWeightedPick(letters[letter]);
            rule.pick = &m_picks[letter];
            for (const CAlternative& alternative : letters[letter]) {
                CText& text = m_texts[index];
                text.whole = {m_arena.data() + offsets[index],
                              static_cast<std::uint32_t>(alternative.text.size())};
                text.meetsChoices = HoldsLetterOf(alternative.text, meets);
                text.slot = index;
                m_textsByLetter[letter].push_back(&text);
                m_verbatim[letter].push_back(text.whole);
                ++index;
            }
            rule.texts = m_textsByLetter[letter].data();
            rule.verbatim = m_verbatim[letter].data();
        }
        m_axiom = &m_texts[index];
        m_axiom->whole = {m_arena.data() + offsets[index], static_cast<std::uint32_t>(axiom.size())};
        std::size_t fixed = 0;
        for (std::size_t i = 0; i < sources.size(); ++i) Compile(m_texts[i], sources[i], fixedOffsets, fixed);
        m_textCount = sources.size();
        m_written.assign((static_cast<std::size_t>(steps) + 1) * m_textCount, Span{});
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
        const bool done = Expand(*m_axiom, 0);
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

    // The texts of every source's last two generations without the choosing letters, in order.
    static std::vector<std::string> LastFixedTexts(const LetterAlternatives& letters,
                                                   const std::vector<std::string_view>& sources) {
        std::vector<std::string> texts;
        for (std::string_view source : sources) {
            std::string fixed;
            for (const char c : source) {
                const int letter = LetterIndex(c);
                if (letter == kNoLetter) {
                    fixed += c;
                } else if (letters[letter].size() > 1) {
                    texts.push_back(std::move(fixed));
                    fixed.clear();
                } else {
                    fixed += letters[letter].front().text;
                }
            }
            texts.push_back(std::move(fixed));
        }
        return texts;
    }

    // Copies a text into the arena, followed by room for a fixed-size move; its offset.
    std::size_t Store(std::string_view text) {
        const std::size_t offset = m_arena.size();
        m_arena.append(text);
        m_arena.append(kShortText, '\0');
        return offset;
    }

    void Compile(CText& text, std::string_view source, const std::vector<std::size_t>& fixedOffsets,
                 std::size_t& fixed) {
        // The generations before the last two: literal runs and letters.
        std::size_t runStart = 0;
        for (std::size_t i = 0; i <= source.size(); ++i) {
            const int letter = i < source.size() ? LetterIndex(source[i]) : kNoLetter;
            if (letter == kNoLetter && i < source.size())
                continue;
            text.steps.push_back({{text.whole.data + runStart, static_cast<std::uint32_t>(i - runStart)},
                                  letter == kNoLetter ? nullptr : &m_rules[letter]});
            runStart = i + 1;
        }
        // The last two: the fixed texts made before, and the choosing letters between them.
        std::size_t maxBytes = kShortText;
        std::int32_t lastEntry = -1;
        std::uint32_t length = 0;
        const auto endFixed = [&](int letter) {
            text.lastSteps.push_back({{m_arena.data() + fixedOffsets[fixed++], length},
                                      lastEntry,
                                      letter == kNoLetter ? nullptr : &m_rules[letter]});
            maxBytes += length + kShortText;
            if (letter != kNoLetter) {
                std::uint32_t longest = 0;
                for (const TextRef& chosen : m_verbatim[letter]) longest = std::max(longest, chosen.length);
                maxBytes += longest + kShortText;
            }
            lastEntry = -1;
            length = 0;
        };
        for (const char c : source) {
            const int letter = LetterIndex(c);
            if (letter == kNoLetter) {
                ++length;
            } else if (m_rules[letter].chooses) {
                endFixed(letter);
            } else {
                lastEntry = static_cast<std::int32_t>(length);
                length += m_verbatim[letter].front().length;
            }
        }
        endFixed(kNoLetter);
        text.lastMaxBytes = maxBytes;
    }

    std::size_t Offset() const { return static_cast<std::size_t>(m_p - m_begin); }

    // Room for `bytes` more, and for a fixed-size move after them.
    void Reserve(std::size_t bytes) {
        if (static_cast<std::size_t>(m_end - m_p) >= bytes + kShortText)
            return;
        const std::size_t offset = Offset();
        m_out.resize(std::max(2 * m_out.size(), offset + bytes + kShortText));
        m_begin = m_out.data();
        m_end = m_begin + m_out.size();
        m_p = m_begin + offset;
    }

    bool Fail(std::uint32_t depth) {
        m_failedDepth = static_cast<std::int32_t>(depth);
        return false;
    }

    // The rewriting of `text` entered at `depth`: the limit is tested on entry.
    bool Expand(const CText& text, std::uint32_t depth) {
        if (Offset() >= kMaxExpanded)
            return Fail(depth);
        if (depth == m_steps) {
            Reserve(text.whole.length);
            m_p = Put(m_p, text.whole.data, text.whole.length);
            return true;
        }
        if (depth + 1 == m_steps)
            return ExpandLastTwo(text);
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
        const std::size_t chosen = rule.chooses ? rule.pick->Pick(m_numbers[generation].Next()) : 0;
        const CText& text = *rule.texts[chosen];
        if (text.meetsChoices)
            return Expand(text, generation);
        Span& span = m_written[generation * m_textCount + text.slot];
        const std::size_t start = Offset();
        if (span.length != kUnwritten && start + span.length < kMaxExpanded) {
            Reserve(span.length);
            // The span ends at or before p; a copy of a short one reads past it into bytes of the output.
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
        span = {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(Offset() - start)};
        return true;
    }

    // The text's letters rewritten by the last generation, whose texts stand as they are. Kept in
    // locals: every byte written could otherwise be a store into the members.
    bool ExpandLastTwo(const CText& text) {
        Reserve(text.lastMaxBytes);
        char* p = m_p;
        CVariationNumbers& numbers = m_numbers[m_steps];
        CVariationNumbers local = numbers;
        const LastStep* step = text.lastSteps.data();
        bool done = true;
        if (Offset() + text.lastMaxBytes < kMaxExpanded) {
            // Every rewriting in it begins below the limit.
            for (;; ++step) {
                p = Put(p, step->fixed.data, step->fixed.length);
                if (step->letter == nullptr)
                    break;
                const TextRef& chosen = step->letter->verbatim[step->letter->pick->Pick(local.Next())];
                p = Put(p, chosen.data, chosen.length);
            }
        } else {
            char* const begin = m_begin;
            for (;; ++step) {
                if (step->lastEntry >= 0 &&
                    static_cast<std::size_t>(p - begin) + static_cast<std::size_t>(step->lastEntry) >=
                        kMaxExpanded) {
                    done = false;
                    break;
                }
                p = Put(p, step->fixed.data, step->fixed.length);
                if (step->letter == nullptr)
                    break;
                if (static_cast<std::size_t>(p - begin) >= kMaxExpanded) {
                    done = false;
                    break;
                }
                const TextRef& chosen = step->letter->verbatim[step->letter->pick->Pick(local.Next())];
                p = Put(p, chosen.data, chosen.length);
            }
        }
        numbers = local;
        m_p = p;
        return done || Fail(m_steps);
    }

    std::string& m_out;
    const std::uint32_t m_steps;
    std::string m_arena;  // every text, each followed by kShortText bytes
    std::array<CWeightedPick, kLetterCount> m_picks;
    std::array<CLetterRule, kLetterCount> m_rules;
    std::array<std::vector<const CText*>, kLetterCount> m_textsByLetter;
    std::array<std::vector<TextRef>, kLetterCount> m_verbatim;
    std::unique_ptr<CText[]> m_texts;  // the alternatives letter by letter, then the axiom
    CText* m_axiom = nullptr;
    std::size_t m_textCount = 0;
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
    CChoosingExpansion expansion(out, axiom, letters, steps, seed);
    return expansion.Run(depth);
}
