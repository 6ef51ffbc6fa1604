// Whether a rule text can be walked by a turtle as it stands: every character a command of the
// turtle's vocabulary, every `[` closed by its `]` and every `]` opened by a `[`. An editor checks a
// rule with this before it hands it to a build, so that a build never starts on a text its turtle
// would refuse.
#pragma once

#include <cstddef>
#include <string_view>

enum class RuleFaultKind {
    kNone,
    kNotACommand,    // a character outside the vocabulary
    kUnclosedGroup,  // a `[` without its `]`
    kUnopenedGroup,  // a `]` that closes no `[`
};

struct RuleFault {
    RuleFaultKind kind = RuleFaultKind::kNone;
    std::size_t index = 0;  // of the character at fault
    explicit operator bool() const { return kind != RuleFaultKind::kNone; }
};

// Whether c is a command of the plane turtle (spatial false) or the branch turtle (true), brackets
// included.
bool IsTurtleCommand(char c, bool spatial);

// The first fault of the text, scanned from the left; an unclosed `[` is reported at the innermost
// one left open at the end.
RuleFault FindRuleFault(std::string_view rule, bool spatial);
