// The productions with alternatives compiled once for the choosing rewriting (stochastic_expansion):
// every text split into literal runs and letters, and, for the last two generations, into texts that
// are the same every time and the letters that choose between them; where the choices of a text's
// last two generations are few, every text they can write, ready to be copied at once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rewritten_letters.h"
#include "engine/stochastic_expansion.h"
#include "engine/variation_numbers.h"

// Texts up to this long are copied with one fixed-size move (two for up to twice this long); every
// text of the plan keeps this much room after it, and so must the output.
inline constexpr std::size_t kShortText = 32;

// A text of the plan.
struct TextRef {
    const char* data = nullptr;
    std::uint32_t length = 0;
};

struct CText;

// How one letter is rewritten: by one text, or by the text a number picks.
struct CLetterRule {
    bool chooses = false;
    std::uint32_t count = 0;              // its texts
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
    std::size_t lastMaxBytes = 0;   // the most its last two generations write
    std::size_t aboveMaxBytes = 0;  // the most its last three generations write
    bool meetsChoices = false;      // a letter of it meets a choice: its rewriting differs every time
    std::size_t slot = 0;           // where a rewriting that never differs is remembered
    // Every text its last two generations can write, by the choices in order as the digits of a
    // number (the first the most significant, each in the base of its letter's count); empty where
    // there would be too many.
    std::vector<TextRef> combined;
};

class CExpansionPlan {
  public:
    CExpansionPlan(const LetterAlternatives& letters, std::string_view axiom);
    CExpansionPlan(const CExpansionPlan&) = delete;
    CExpansionPlan& operator=(const CExpansionPlan&) = delete;

    const CText& Axiom() const { return m_texts[m_textCount - 1]; }
    // The alternatives of every letter, then the axiom.
    std::size_t TextCount() const { return m_textCount; }

  private:
    void Compile(CText& text, std::string_view source, std::vector<std::size_t>::const_iterator& fixed);
    void Combine(CText& text);

    std::string m_arena;     // every text, each followed by kShortText bytes
    std::string m_combined;  // the texts of CText::combined, likewise
    std::array<CWeightedPick, kLetterCount> m_picks;
    std::array<CLetterRule, kLetterCount> m_rules;
    std::array<std::vector<const CText*>, kLetterCount> m_textsByLetter;
    std::array<std::vector<TextRef>, kLetterCount> m_verbatim;
    std::unique_ptr<CText[]> m_texts;
    std::size_t m_textCount = 0;
};
