// Depth-first rewriting where a letter may have several alternatives: each occurrence of such a letter
// takes the next number of its generation (CVariationNumbers) and is rewritten by the alternative
// that number picks. The result is the parallel rewriting of the axiom, generation by generation, with
// those choices; the limit is tested on entry to each rewriting, as for productions without choices.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/production_alternatives.h"

// The alternatives of F, X, Y and B, in that order; every letter has at least one.
using LetterAlternatives = std::array<std::vector<CAlternative>, 4>;

// Appends the expansion of `axiom` to `out`; false when it reached kMaxExpanded. `depth` is the
// rule set's depth field: raised while rewriting, and left raised by a failure.
bool ExpandWithChoices(std::string& out, std::string_view axiom, const LetterAlternatives& letters,
                       std::uint32_t steps, std::uint32_t seed, std::int32_t& depth);
