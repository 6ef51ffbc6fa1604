/*
 * Turns the alternatives of every letter and the axiom into tables of pointers and lengths, so a
 * rewriting can copy ready bytes instead of reading characters. The constructor works in a fixed
 * order: all texts go into one arena, the letter rules are filled to point at them, each text is
 * compiled against the finished rules, and the size bounds and combined texts come last, since
 * they read the compiled steps. LastFixedTexts and Compile share one unchecked contract: both must
 * split the sources at the same letters in the same order.
 */
#include "engine/expansion_plan.h"

#include <algorithm>
#include <utility>

namespace {

// Where the last two generations of a text would write more texts than this, or the plan's combined
// texts more bytes, the choices are copied one by one instead.
constexpr std::size_t kMaxCombinations = 64;
constexpr std::size_t kMaxCombinedBytes = 256 * 1024;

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
    // Repeats until a pass marks nothing new. Each further pass needs at least one newly marked
    // letter, so productions that lead back to themselves still end the loop. If X chooses and Y
    // becomes "Z" and Z becomes "X", Z is marked first and Y through it, in the same pass or the
    // next.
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

// The texts of every source's last two generations without the choosing letters, in order.
std::vector<std::string> LastFixedTexts(const LetterAlternatives& letters,
                                        const std::vector<std::string_view>& sources) {
    std::vector<std::string> texts;
    for (std::string_view source : sources) {
        std::string fixed;
        for (const char c : source) {
            const int letter = LetterIndex(c);
            if (letter == kNoLetter) {
                fixed += c;
            } else if (letters[letter].size() > 1) {
                // A choosing letter ends the fixed text even when that text is empty, so a source
                // yields one text more than it has choosing letters.
                texts.push_back(std::move(fixed));
                // A moved-from string has an unspecified value, so it is emptied before it is
                // filled again.
                fixed.clear();
            } else {
                // front() needs an alternative: a letter used in a source must have at least one.
                // With X choosing and Y having only "FF", the source "+X-Y" gives "+" and "-FF".
                fixed += letters[letter].front().text;
            }
        }
        texts.push_back(std::move(fixed));
    }
    return texts;
}

// Copies a text into an arena, followed by room for a fixed-size move; its offset.
std::size_t Store(std::string& arena, std::string_view text) {
    const std::size_t offset = arena.size();
    arena.append(text);
    arena.append(kShortText, '\0');
    return offset;
}

std::uint32_t Longest(const CLetterRule& rule) {
    std::uint32_t longest = 0;
    for (std::uint32_t i = 0; i < rule.count; ++i) longest = std::max(longest, rule.verbatim[i].length);
    return longest;
}

using Pieces = std::vector<std::pair<std::size_t, std::uint32_t>>;

// Every text the last two generations of `text` can write, into the arena; nothing where there are no
// choices, or too many.
Pieces CombinedTexts(const CText& text, std::string& arena) {
    std::size_t combinations = 1;
    std::size_t longest = 0;
    std::vector<const CLetterRule*> choosers;
    for (const LastStep& step : text.lastSteps) {
        longest += step.fixed.length;
        if (step.letter == nullptr)
            continue;
        choosers.push_back(step.letter);
        combinations *= step.letter->count;
        longest += Longest(*step.letter);
        // Tested after every factor, so the product stops growing early. Three letters with 4
        // texts each give 64 and pass; a further one with 2 gives 128 and the text gets no
        // combinations.
        if (combinations > kMaxCombinations)
            return {};
    }
    // The arena already holds the combinations of earlier texts, so the byte limit is shared and
    // earlier texts are served first. The estimate takes the longest choice everywhere, so it can
    // only be too high.
    if (choosers.empty() || arena.size() + combinations * (longest + kShortText) > kMaxCombinedBytes)
        return {};
    Pieces pieces;
    std::vector<std::uint32_t> digits(choosers.size());
    for (std::size_t combination = 0; combination < combinations; ++combination) {
        std::size_t rest = combination;
        // Splits the number from its last digit up. With counts 2 and 3, combination 4 gives 4 % 3
        // = 1 for the second letter and 4 / 3 = 1 for the first.
        for (std::size_t d = choosers.size(); d-- > 0;) {
            digits[d] = static_cast<std::uint32_t>(rest % choosers[d]->count);
            rest /= choosers[d]->count;
        }
        const std::size_t offset = arena.size();
        std::size_t d = 0;
        for (const LastStep& step : text.lastSteps) {
            arena.append(step.fixed.data, step.fixed.length);
            if (step.letter != nullptr) {
                const TextRef& chosen = step.letter->verbatim[digits[d++]];
                arena.append(chosen.data, chosen.length);
            }
        }
        // Taken before the padding is added, so the length covers the text alone. An offset is
        // kept because the arena may still move as it grows.
        pieces.emplace_back(offset, static_cast<std::uint32_t>(arena.size() - offset));
        arena.append(kShortText, '\0');
    }
    return pieces;
}

}  // namespace

CExpansionPlan::CExpansionPlan(const LetterAlternatives& letters, std::string_view axiom) {
    const std::array<bool, kLetterCount> meets = LettersMeetingChoices(letters);
    // Every text goes into the arena first; the plan points into it once it no longer moves.
    std::vector<std::string_view> sources;
    for (const std::vector<CAlternative>& alternatives : letters)
        for (const CAlternative& alternative : alternatives) sources.push_back(alternative.text);
    // Axiom() reads the last text, so this must stay the final source.
    sources.push_back(axiom);
    std::vector<std::size_t> offsets;
    offsets.reserve(sources.size());
    for (std::string_view text : sources) offsets.push_back(Store(m_arena, text));
    std::vector<std::size_t> fixedOffsets;
    for (const std::string& text : LastFixedTexts(letters, sources))
        fixedOffsets.push_back(Store(m_arena, text));

    m_textCount = sources.size();
    // An array of fixed size, so the pointers to its elements held by the letter rules stay valid.
    m_texts = std::make_unique<CText[]>(m_textCount);
    for (std::size_t i = 0; i < m_textCount; ++i) {
        m_texts[i].whole = {m_arena.data() + offsets[i], static_cast<std::uint32_t>(sources[i].size())};
        m_texts[i].meetsChoices = HoldsLetterOf(sources[i], meets);
        m_texts[i].slot = i;
    }
    // Runs through the texts in the order the sources were collected, which ties each alternative
    // to its compiled text.
    std::size_t index = 0;
    for (int letter = 0; letter < kLetterCount; ++letter) {
        CLetterRule& rule = m_rules[letter];
        rule.chooses = letters[letter].size() > 1;
        rule.count = static_cast<std::uint32_t>(letters[letter].size());
        m_picks[letter] = CWeightedPick(letters[letter]);
        rule.pick = &m_picks[letter];
        for (std::size_t k = 0; k < letters[letter].size(); ++k, ++index) {
            m_textsByLetter[letter].push_back(&m_texts[index]);
            m_verbatim[letter].push_back(m_texts[index].whole);
        }
        // Taken only once the vectors are full, as growing them would move their elements.
        rule.texts = m_textsByLetter[letter].data();
        rule.verbatim = m_verbatim[letter].data();
    }
    // One iterator runs on through all the Compile calls, so the texts must be compiled in source
    // order.
    auto fixed = fixedOffsets.cbegin();
    for (std::size_t i = 0; i < m_textCount; ++i) Compile(m_texts[i], sources[i], fixed);
    // The last three generations: the literals, and for each letter the most any of its texts writes.
    for (std::size_t i = 0; i < m_textCount; ++i) {
        CText& text = m_texts[i];
        text.aboveMaxBytes = kShortText;
        for (const Step& step : text.steps) {
            text.aboveMaxBytes += step.literals.length + kShortText;
            if (step.letter == nullptr)
                continue;
            // Needs lastMaxBytes of other texts, hence a loop after all are compiled. For "+X"
            // where X writes at most 70 bytes: 32 + (1 + 32) + 70 + (0 + 32) = 167.
            std::size_t most = 0;
            for (std::uint32_t k = 0; k < step.letter->count; ++k)
                most = std::max(most, step.letter->texts[k]->lastMaxBytes);
            text.aboveMaxBytes += most;
        }
    }
    std::vector<Pieces> combined;
    for (std::size_t i = 0; i < m_textCount; ++i) combined.push_back(CombinedTexts(m_texts[i], m_combined));
    // Pointers are taken only after the last combination is stored, when the arena no longer
    // moves.
    for (std::size_t i = 0; i < m_textCount; ++i)
        for (const auto& [offset, length] : combined[i])
            m_texts[i].combined.push_back({m_combined.data() + offset, length});
}

void CExpansionPlan::Compile(CText& text, std::string_view source,
                             std::vector<std::size_t>::const_iterator& fixed) {
    // The generations before the last two: literal runs and letters.
    std::size_t runStart = 0;
    // Goes one past the end so that the last run is closed too, with no letter; "+X" gives "+"
    // with X, then an empty run.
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
        // The length is counted here, not read from the stored text, so it must add up exactly as
        // LastFixedTexts joined it.
        text.lastSteps.push_back({{m_arena.data() + *fixed++, length},
                                  lastEntry,
                                  letter == kNoLetter ? nullptr : &m_rules[letter]});
        maxBytes += length + kShortText;
        if (letter != kNoLetter)
            maxBytes += Longest(m_rules[letter]) + kShortText;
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
            // Overwritten by each later letter, so the last one stays. In "+Y-Z" with Y "FF" and Z
            // "G", Y begins at 1 and Z at 4, which is kept.
            lastEntry = static_cast<std::int32_t>(length);
            length += m_verbatim[letter].front().length;
        }
    }
    endFixed(kNoLetter);
    text.lastMaxBytes = maxBytes;
}
