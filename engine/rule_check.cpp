/*
 * Scans a rule once from the left, stacking the positions of open brackets, and returns at the
 * first character that cannot stand; groups left open are judged only after the last character.
 */
#include "engine/rule_check.h"

#include <vector>

bool IsTurtleCommand(char c, bool spatial) {
    switch (c) {
        case 'F':
        case 'B':
        case 'X':
        case 'Y':
        case '+':
        case '-':
        case '[':
        case ']':
            return true;
        case '<':
        case '>':
            return spatial;
        default:
            return false;
    }
}

RuleFault FindRuleFault(std::string_view rule, bool spatial) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < rule.size(); ++i) {
        const char c = rule[i];
        if (!IsTurtleCommand(c, spatial))
            return {RuleFaultKind::kNotACommand, i};
        if (c == '[') {
            open.push_back(i);
        } else if (c == ']') {
            if (open.empty())
                return {RuleFaultKind::kUnopenedGroup, i};
            open.pop_back();
        }
    }
    // For "[F[X" the stack holds 0 and 2, so index 2 is reported.
    if (!open.empty())
        return {RuleFaultKind::kUnclosedGroup, open.back()};
    return {};
}
