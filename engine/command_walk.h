// The loop every turtle pass shares: act on each command, walk bracket groups with a copy of the
// turtle's state, count every command and report it to the build.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/bracket_match.h"
#include "engine/build_checkpoint.h"

// A group `[...]` is walked as if by a call of its own on the text between the brackets, with a copy
// of the state, and counts as one command after its contents. The groups are kept on the turtle's
// own stack instead of the call stack, so deep nesting read from a file cannot exhaust the stack.
// An outermost `[` without its `]` fails before its contents are walked; a group nested inside a
// matched one always finds its `]` inside it, so only outermost groups need the search.
//
// Turtle: bool Act(char) for every other command (false: outside the vocabulary), EnterGroup() and
// LeaveGroup(). A failure leaves the open groups entered.
template <class Turtle>
bool WalkCommands(std::string_view text, CBuildCheckpoint& task, std::int32_t& count, Turtle& turtle) {
    // Counted locally and stored on the way out, so the count need not go to memory per command.
    struct CountKeeper {
        std::int32_t& stored;
        std::int32_t value;
        ~CountKeeper() { stored = value; }
    } counted{count, count};
    std::size_t openGroups = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '[') {
            if (openGroups == 0 && FindMatchingBracket('[', ']', text, i + 1) == kNoMatch)
                return false;
            ++openGroups;
            turtle.EnterGroup();
            continue;
        }
        if (c == ']') {
            if (openGroups == 0)
                return false;
            --openGroups;
            turtle.LeaveGroup();
        } else if (!turtle.Act(c)) {
            return false;
        }
        if (!task.Checkpoint(++counted.value))
            return false;
    }
    return true;
}
