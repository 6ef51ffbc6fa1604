/*
 * Puts a production's parse fault into words from the string table. The check goes through the
 * four productions in the order F, X, Y, B and stops at the first that fails. Its message is built
 * from the inside out: the fault's own text goes into the alternative's text, and that into the
 * production's.
 */
#include "document/production_problem.h"

#include <vector>

#include "document/doc_resources.h"

namespace {

UINT FaultText(ProductionFault fault) {
    switch (fault) {
        case ProductionFault::kNothingBeforeBar:
            return IDS_NOTHING_BEFORE_BAR;
        case ProductionFault::kNothingAfterBar:
            return IDS_NOTHING_AFTER_BAR;
        case ProductionFault::kEmptyAlternative:
            return IDS_EMPTY_ALTERNATIVE;
        case ProductionFault::kWeightNotNumber:
            return IDS_WEIGHT_NOT_NUMBER;
        case ProductionFault::kWeightNotPositive:
            return IDS_WEIGHT_NOT_POSITIVE;
        case ProductionFault::kWeightTooLarge:
            return IDS_WEIGHT_TOO_LARGE;
        case ProductionFault::kWeightTooPrecise:
            return IDS_WEIGHT_TOO_PRECISE;
        case ProductionFault::kTooManyAlternatives:
            // Leaves for the return after the switch, which also serves a fault that has no case
            // here, so a new one is told as too many alternatives until it gets its own.
            break;
    }
    return IDS_TOO_MANY_ALTERNATIVES;
}

}  // namespace

std::string AlternativeProblemText(const CProductionProblem& problem) {
    const std::string what = DocStringFilled(FaultText(problem.fault), {std::string(problem.weight)});
    return DocStringFilled(IDS_ALTERNATIVE_FAULT,
                           {std::to_string(problem.alternative), std::to_string(problem.column), what});
}

std::string FindProductionProblem(const CPictureSettings& s) {
    struct Production {
        const char* letter;
        const char* key;
        // Refers to the settings' own string without copying it, so a row must not outlive `s`.
        const std::string& text;
    };
    const Production productions[] = {{"F", "newf", s.m_strNewF},
                                      {"X", "newx", s.m_strNewX},
                                      {"Y", "newy", s.m_strNewY},
                                      {"B", "newb", s.m_strNewB}};
    // Only there for the parser to fill: the four parses share it, and what they read is not used
    // here.
    std::vector<CAlternative> alternatives;
    for (const Production& production : productions) {
        if (const auto problem = ParseAlternatives(production.text, alternatives))
            return DocStringFilled(IDS_PRODUCTION_FAULT,
                                   {production.letter, production.key, AlternativeProblemText(*problem)});
    }
    return {};
}
