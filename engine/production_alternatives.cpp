/*
 * Turns a production such as "2:F[-F]F | F" into weighted texts. ParseAlternatives goes from bar
 * to bar, trims each part, gives what stands before its first colon to ReadWeight and keeps the
 * rest as the body. All spans are offsets into the whole text, so fault columns count from its
 * start and the resulting views point into the caller's characters, which must outlive them. The
 * first fault ends the scan.
 */
#include "engine/production_alternatives.h"

namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A part of the text, [begin, end).
struct Span {
    std::size_t begin;
    std::size_t end;
    bool Empty() const { return begin == end; }
};

// A span of blanks alone collapses onto its end, so its begin no longer tells where the part
// started.
Span Trimmed(std::string_view text, Span span) {
    while (!span.Empty() && IsBlank(text[span.begin])) ++span.begin;
    while (!span.Empty() && IsBlank(text[span.end - 1])) --span.end;
    return span;
}

// The weight in millionths, or the fault that keeps it from being one.
struct WeightRead {
    std::uint64_t millionths = 0;
    std::optional<ProductionFault> fault;
};

// A decimal number of whole digits and up to six decimals: "2", "0.25", ".5", "3.".
WeightRead ReadWeight(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    std::size_t i = 0;
    std::uint64_t whole = 0;
    std::size_t wholeDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++wholeDigits) {
        if (whole <= kMaxWeight)  // past that it is too large anyway; no overflow
            whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    std::uint64_t fraction = 0;
    std::size_t decimals = 0;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++decimals) {
            // Digits past the sixth are counted but not added, which keeps fraction below 1000000.
            if (decimals < kWeightDecimals)
                fraction = fraction * 10 + static_cast<std::uint64_t>(text[i] - '0');
        }
    }
    // Tested before the sign, so "-x" and "-" count as no number rather than as not positive.
    if (i != text.size() || wholeDigits + decimals == 0)
        return {0, ProductionFault::kWeightNotNumber};
    if (negative)
        return {0, ProductionFault::kWeightNotPositive};
    if (decimals > kWeightDecimals)
        return {0, ProductionFault::kWeightTooPrecise};
    // Scales to millionths: ".5" leaves 5 after one decimal, and five more tens make it 500000.
    for (std::size_t d = decimals; d < kWeightDecimals; ++d) fraction *= 10;
    if (whole > kMaxWeight / kWeightUnit)
        return {0, ProductionFault::kWeightTooLarge};
    const std::uint64_t millionths = whole * kWeightUnit + fraction;
    if (millionths == 0)
        return {0, ProductionFault::kWeightNotPositive};
    // Catches a fraction on top of the largest whole part: 1000000.5 passes the test above but
    // gives 1000000500000.
    if (millionths > kMaxWeight)
        return {0, ProductionFault::kWeightTooLarge};
    return {millionths, std::nullopt};
}

CProductionProblem Problem(ProductionFault fault, std::size_t alternative, std::size_t at,
                           std::string_view weight = {}) {
    return {fault, alternative, at + 1, weight};
}

}  // namespace

bool UsesAlternatives(std::string_view text) {
    return text.find_first_of("|:") != kNone;
}

std::optional<CProductionProblem> ParseAlternatives(std::string_view text,
                                                    std::vector<CAlternative>& alternatives) {
    alternatives.clear();
    if (!UsesAlternatives(text)) {
        // Blanks stay in place here, and an empty text becomes one empty alternative instead of a
        // fault.
        alternatives.push_back({text, kWeightUnit});
        return std::nullopt;
    }
    std::size_t begin = 0;
    for (std::size_t index = 1;; ++index) {
        const std::size_t bar = text.find('|', begin);
        const bool last = bar == kNone;
        const Span part = Trimmed(text, {begin, last ? text.size() : bar});
        if (index > kMaxAlternatives)
            return Problem(ProductionFault::kTooManyAlternatives, index, part.begin);
        if (part.Empty()) {
            // bar is a real position here: a text without "|" has a ":" to get this far, so its
            // first part is not empty.
            if (index == 1)
                return Problem(ProductionFault::kNothingBeforeBar, index, bar);
            // begin is one past the previous bar, so "F|" reports offset 1, column 2.
            if (last)
                return Problem(ProductionFault::kNothingAfterBar, index, begin - 1);
            return Problem(ProductionFault::kEmptyAlternative, index, begin);
        }
        const std::string_view partText = text.substr(part.begin, part.end - part.begin);
        const std::size_t colon = partText.find(':');
        CAlternative alternative{partText, kWeightUnit};
        if (colon != kNone) {
            // colon counts from the part's start, hence the added part.begin: in "F | 2 : X" the
            // part starts at 4 and colon is 2, giving weight [4,5) and body [8,9).
            const Span weight = Trimmed(text, {part.begin, part.begin + colon});
            const std::string_view weightText = text.substr(weight.begin, weight.end - weight.begin);
            const WeightRead read = ReadWeight(weightText);
            if (read.fault)
                return Problem(*read.fault, index, weight.begin, weightText);
            const Span body = Trimmed(text, {part.begin + colon + 1, part.end});
            if (body.Empty())
                return Problem(ProductionFault::kEmptyAlternative, index, part.begin);
            alternative = {text.substr(body.begin, body.end - body.begin), read.millionths};
        }
        alternatives.push_back(alternative);
        if (last)
            return std::nullopt;
        begin = bar + 1;
    }
}
