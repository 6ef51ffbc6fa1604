// The loop every turtle pass shares: act on each command, walk bracket groups with a copy of the
// turtle's state, count every command and report it to the build.
#pragma once

#include <algorithm>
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
// Between brackets the turtle plans up to kPlanAhead commands at a time, with no call out of the
// walk (its state stays in registers), and the walk then replays them: the effects the outside sees
// (Commit), each followed by its checkpoint, in the order of the commands. The calls the image and
// the build see are therefore exactly those of a walk one command at a time; a build that asks for a
// checkpoint only every so many commands gets every so many's.
//
// Turtle:
//   static constexpr std::size_t kPlanAhead;
//   std::size_t Plan(std::string_view text, std::size_t from, std::size_t to): acts on the commands
//       from `from` up to `to`, the first bracket or the first character outside the vocabulary,
//       whichever comes first; returns how many it acted on.
//   void Commit(std::size_t k): the outside effects of the k-th command of the last plan.
//   void StopAfter(std::size_t k): the pass ends after the k-th command of the last plan; what the
//       caller keeps (a box) must not hold the planned commands after it.
//   void EnterGroup(), void LeaveGroup().
// A turtle whose plans may hold whole groups (one with no outside effects but its checkpoints)
// declares `static constexpr bool kPlansGroups = true` and instead takes
//   std::size_t Plan(std::string_view text, std::size_t from, std::size_t to, std::size_t& openGroups):
//       as above, but it walks a `[` that is not outermost and a `]` that closes a group it opened
//       itself, and adds the groups it leaves open to `openGroups`;
//   bool Counts(std::size_t k): whether the k-th command of the last plan is counted (a `[` is not).
// A turtle may also take a whole plan at once, for a plan that holds no checkpoint:
//   void CommitPlan(): the outside effects of every command of the last plan, in order;
//   std::size_t CountedInPlan() (a turtle that plans groups): how many of them are counted.
// A failure leaves the open groups entered.
template <class Turtle>
concept PlansGroups = requires {
    requires Turtle::kPlansGroups;
};

template <class Turtle>
concept CommitsPlans = requires(Turtle& turtle) {
    turtle.CommitPlan();
    requires !PlansGroups<Turtle> || requires {
        turtle.CountedInPlan();
    };
};

template <class Turtle>
bool WalkCommands(std::string_view text, CBuildCheckpoint& task, std::int32_t& count, Turtle& turtle) {
    // Counted locally and stored on the way out, so the count need not go to memory per command.
    struct CountKeeper {
        std::int32_t& stored;
        std::int32_t value;
        ~CountKeeper() { stored = value; }
    } counted{count, count};
    const std::int32_t every = std::max<std::int32_t>(1, task.CommandsPerCheckpoint());
    std::int32_t untilCheckpoint = every;
    // Counts one command; false when its checkpoint says the build must stop.
    const auto counts = [&] {
        ++counted.value;
        if (--untilCheckpoint != 0)
            return true;
        untilCheckpoint = every;
        return task.Checkpoint(counted.value);
    };

    std::size_t openGroups = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (c == '[' && (!PlansGroups<Turtle> || openGroups == 0)) {
            if (openGroups == 0 && FindMatchingBracket('[', ']', text, i + 1) == kNoMatch)
                return false;
            ++openGroups;
            turtle.EnterGroup();
            ++i;
            continue;
        }
        if (c == ']') {
            if (openGroups == 0)
                return false;
            --openGroups;
            turtle.LeaveGroup();
            ++i;
            if (!counts())
                return false;
            continue;
        }
        const std::size_t to = std::min(n, i + Turtle::kPlanAhead);
        std::size_t planned;
        if constexpr (PlansGroups<Turtle>)
            planned = turtle.Plan(text, i, to, openGroups);
        else
            planned = turtle.Plan(text, i, to);
        if (planned == 0)
            return false;  // outside the vocabulary
        if constexpr (CommitsPlans<Turtle>) {
            std::size_t inPlan = planned;
            if constexpr (PlansGroups<Turtle>)
                inPlan = turtle.CountedInPlan();
            if (inPlan < static_cast<std::size_t>(untilCheckpoint)) {
                turtle.CommitPlan();
                counted.value += static_cast<std::int32_t>(inPlan);
                untilCheckpoint -= static_cast<std::int32_t>(inPlan);
                i += planned;
                continue;
            }
        }
        for (std::size_t k = 0; k < planned; ++k) {
            turtle.Commit(k);
            if constexpr (PlansGroups<Turtle>) {
                if (!turtle.Counts(k))
                    continue;
            }
            if (!counts()) {
                turtle.StopAfter(k);
                return false;
            }
        }
        i += planned;
    }
    return true;
}
