#include "document/build_failure.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "document/production_problem.h"
#include "engine/lsystem_2d.h"
#include "engine/lsystem_3d.h"
#include "engine/rule_check.h"

namespace {

struct RuleSource {
    const char* key;  // the document file's key
    std::string_view text;
};

// The texts the expansion can copy commands from: the axiom always; a production once its letter
// appears in what is rewritten before the last generation.
std::vector<RuleSource> SourcesInUse(const CPictureSettings& s) {
    const std::array<RuleSource, 4> productions = {
        RuleSource{"newf", s.m_strNewF}, RuleSource{"newx", s.m_strNewX}, RuleSource{"newy", s.m_strNewY},
        RuleSource{"newb", s.m_strNewB}};
    constexpr std::string_view kLetters = "FXYB";
    std::array<bool, 4> used{};
    std::array<bool, 4> level{};
    const auto mark = [&](std::string_view text, std::array<bool, 4>& letters) {
        for (std::size_t k = 0; k < kLetters.size(); ++k)
            letters[k] = letters[k] || text.find(kLetters[k]) != std::string_view::npos;
    };
    mark(s.m_strAxiom, level);
    // The letters of a generation depend only on those of the one before: past a few generations the
    // set of productions in use no longer grows.
    for (DWORD generation = 0; generation < s.m_nSteps && generation < 32; ++generation) {
        std::array<bool, 4> next{};
        for (std::size_t k = 0; k < kLetters.size(); ++k) {
            if (level[k]) {
                used[k] = true;
                mark(productions[k].text, next);
            }
        }
        level = next;
    }
    std::vector<RuleSource> sources = {{"axiom", s.m_strAxiom}};
    for (std::size_t k = 0; k < kLetters.size(); ++k)
        if (used[k])
            sources.push_back(productions[k]);
    return sources;
}

// A character as the message shows it: itself when printable, else as \xNN.
std::string Shown(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F)
        return std::string(1, c);
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    return escaped;
}

std::string FaultText(RuleFaultKind kind, char c) {
    switch (kind) {
        case RuleFaultKind::kNotACommand:
            return "\"" + Shown(c) + "\", is not a turtle command";
        case RuleFaultKind::kUnclosedGroup:
            return "\"[\", has no matching \"]\"";
        case RuleFaultKind::kUnopenedGroup:
            return "\"]\", closes no \"[\"";
        case RuleFaultKind::kNone:
            break;
    }
    return {};
}

// The fault of the expanded commands, told at the place in the settings that holds it: the first text
// in use with a fault of the same kind (and, for a character outside the vocabulary, the same one).
std::string CommandFaultCause(const CPictureSettings& s, const std::string& commands, bool spatial) {
    const RuleFault fault = FindRuleFault(commands, spatial);
    if (!fault)
        return {};
    const char c = commands[fault.index];
    for (const RuleSource& source : SourcesInUse(s)) {
        std::string_view text = source.text;
        if (fault.kind == RuleFaultKind::kNotACommand) {
            const std::size_t at = text.find(c);
            if (at != std::string_view::npos)
                return "character " + std::to_string(at + 1) + " of \"" + source.key + "\", " +
                       FaultText(fault.kind, c);
            continue;
        }
        const RuleFault own = FindRuleFault(text, spatial);
        if (own.kind == fault.kind)
            return "character " + std::to_string(own.index + 1) + " of \"" + source.key + "\", " +
                   FaultText(fault.kind, c);
    }
    return "command " + std::to_string(fault.index + 1) + " of the expanded commands, " +
           FaultText(fault.kind, c);
}

std::string ZeroDenominator(const char* key) {
    return "\"" + std::string(key) + "\" is 0: an angle's denominator must not be zero";
}

std::string LimitCause(const CPictureSettings& s) {
    if (s.m_nSteps > kMaxGenerations)
        return "\"steps\" is " + std::to_string(s.m_nSteps) + ", more than the " +
               std::to_string(kMaxGenerations) + " generations a build expands";
    return "the expansion reached the limit of " + std::to_string(kMaxExpanded) + " commands (\"steps\" is " +
           std::to_string(s.m_nSteps) + ")";
}

double Angle(LONG mul, DWORD dev) {
    return static_cast<double>(mul) * std::acos(-1.0) / static_cast<double>(dev);
}

}  // namespace

std::string BuildFailureCause(const CPictureSettings& s, bool hasPathName) {
    if (std::string production = FindProductionProblem(s); !production.empty())
        return production;
    if (s.m_nAngleDev == 0)
        return ZeroDenominator("angle Dev");
    if (s.m_nTurnDev == 0)
        return ZeroDenominator("turn Dev");
    const double start = Angle(s.m_nAngleMul, s.m_nAngleDev), turn = Angle(s.m_nTurnMul, s.m_nTurnDev);
    if (s.m_bVrml == 0) {
        CLSystem2D lsystem;
        if (!lsystem.Init(s.m_strAxiom, s.m_strNewF, s.m_strNewX, s.m_strNewY, s.m_strNewB, start, turn,
                          s.m_nSteps, s.m_nSeed))
            return LimitCause(s);
        return CommandFaultCause(s, lsystem.GetCommands(), false);
    }
    if (s.m_nBendDev == 0)
        return ZeroDenominator("bend Dev");
    CLSystem3D lsystem;
    if (!lsystem.Init(s.m_strAxiom, s.m_strNewF, s.m_strNewX, s.m_strNewY, s.m_strNewB, start, turn,
                      Angle(s.m_nBendMul, s.m_nBendDev), s.m_nSteps, s.m_nSeed))
        return LimitCause(s);
    if (!hasPathName)
        return "a scene is written beside its document, and this one has no file name";
    return CommandFaultCause(s, lsystem.GetCommands(), true);
}
