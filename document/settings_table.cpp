/*
 * Moves picture settings between their object and a settings store by walking a table whose rows
 * pair a key with a pointer to member and a default. The small builders at the top make the
 * document's rows, so that a row's kind and its member's type agree; std::get in the loops would
 * throw on a mismatch. Loading and saving switch on the kind, with reals and string lists handed
 * to their own helpers. A row may carry a condition that lets a save leave it out, which the seed
 * row uses.
 */
#include "document/settings_table.h"

#include <strings.h>

#include <algorithm>
#include <array>

#include "document/settings_real.h"
#include "document/settings_string_list.h"

namespace {

using S = CPictureSettings;

CSettingEntry Text(const char* key, std::string S::*member, const char* fallback) {
    return {key, SettingKind::Text, fallback, 0, 0.0, member};
}
CSettingEntry Int(const char* key, LONG S::*member, LONG fallback) {
    return {key, SettingKind::Integer, "", fallback, 0.0, member};
}
// Shares the Integer kind with signed members, so the member pointer's type, not the kind, tells
// the two apart later.
CSettingEntry UInt(const char* key, DWORD S::*member, LONG fallback) {
    return {key, SettingKind::Integer, "", fallback, 0.0, member};
}
CSettingEntry Real(const char* key, double S::*member, double fallback) {
    return {key, SettingKind::Real, "", 0, fallback, member};
}

// "Seed" matters to a document that has it, or whose productions have alternatives to choose between.
bool SeedMatters(const CPictureSettings& s) {
    if (s.m_nSeed != 0)
        return true;
    // The axiom is not searched: a '|' there does not by itself get the seed written.
    for (const std::string* text : {&s.m_strNewF, &s.m_strNewX, &s.m_strNewY, &s.m_strNewB})
        if (text->find('|') != std::string::npos)
            return true;
    return false;
}

// A file without the key loads as 0, which SeedMatters counts as no seed, so saving it again adds
// no key unless a production holds '|'.
CSettingEntry Seed(const char* key, DWORD S::*member) {
    return {key, SettingKind::Unsigned, "", 0, 0.0, member, SeedMatters};
}

// The leading decimal digits of a text, at most 4294967295; the fallback when there are none.
DWORD ReadUnsigned(const std::string& text, DWORD fallback) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.size() && text[i] == '+')
        ++i;
    // A minus sign is no digit, so "-5" gives the fallback, as does a lone "+". The size test
    // comes first to keep the index in range.
    if (i == text.size() || text[i] < '0' || text[i] > '9')
        return fallback;
    std::uint64_t value = 0;
    // Capping after every digit keeps the product well inside 64 bits however long the text is:
    // "4294967296" goes from 429496729 to 4294967296 and is cut to 4294967295.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<std::uint64_t>(UINT32_MAX, value * 10 + static_cast<std::uint64_t>(text[i] - '0'));
    return static_cast<DWORD>(value);
}

// Names are compared without regard to case, so a file's "seed" counts as "Seed".
bool HoldsKey(CSettingsStore& store, const char* key) {
    CStringList keys;
    store.GetKeys(keys);
    return std::any_of(keys.begin(), keys.end(),
                       [key](const std::string& name) { return strcasecmp(name.c_str(), key) == 0; });
}

// Flags and colours are 32-bit members; a file stores them as signed decimal integers.
std::int32_t ReadIntegerMember(const CPictureSettings& object, const SettingMember& member) {
    if (const auto* signedMember = std::get_if<LONG S::*>(&member))
        return object.*(*signedMember);
    // The cast keeps the bits: 4294967295 is written as -1, and SetIntegerMember turns -1 back
    // into 4294967295.
    return static_cast<std::int32_t>(object.*std::get<DWORD S::*>(member));
}

void SetIntegerMember(CPictureSettings& object, const SettingMember& member, std::int32_t value) {
    if (const auto* signedMember = std::get_if<LONG S::*>(&member)) {
        object.*(*signedMember) = value;
    } else {
        object.*std::get<DWORD S::*>(member) = static_cast<DWORD>(value);
    }
}

}  // namespace

const CSettingEntry* DocumentSettingsTable() {
    // The array size must follow the rows: one row too many does not compile, but one too few
    // leaves a last entry with a null key and a null member pointer. Being static, the table
    // outlives every caller's pointer to it.
    static const std::array<CSettingEntry, kDocumentSettingsCount> table = {
        Text("axiom", &S::m_strAxiom, "F++F++F"),
        Text("newf", &S::m_strNewF, "F-F++F+F"),
        Text("newx", &S::m_strNewX, ""),
        Text("newy", &S::m_strNewY, ""),
        Text("newb", &S::m_strNewB, ""),
        Int("angle Mul", &S::m_nAngleMul, 0),
        UInt("angle Dev", &S::m_nAngleDev, 1),
        Int("turn Mul", &S::m_nTurnMul, 1),
        UInt("turn Dev", &S::m_nTurnDev, 3),
        UInt("steps", &S::m_nSteps, 0),
        Int("VRML", &S::m_bVrml, 0),
        Int("bend Mul", &S::m_nBendMul, 0),
        UInt("bend Dev", &S::m_nBendDev, 3),
        Int("Image Width", &S::m_nImageWidth, 256),
        Int("Image Height", &S::m_nImageHeight, 256),
        Real("Line Width", &S::m_dLineWidth, 1.0),
        UInt("Backgr Color", &S::m_crBackground, 16777215),
        UInt("Line Color", &S::m_crLine, 0),
        Int("WidthRequr", &S::m_bWidthByBranches, 0),
        Real("Branches", &S::m_dBranches, 2.0),
        Int("GZ", &S::m_bGzip, 0),
        Int("Antialiasing", &S::m_bAntialias, 1),
        Seed("Seed", &S::m_nSeed),
    };
    return table.data();
}

bool LoadSettings(CSettingsStore& store, CPictureSettings& object, int count, const CSettingEntry* table) {
    for (int row = count - 1; row >= 0; --row) {
        const CSettingEntry& entry = table[row];
        switch (entry.kind) {
            case SettingKind::Text:
                object.*std::get<std::string S::*>(entry.member) =
                    store.GetString(entry.key, entry.defaultText);
                break;
            case SettingKind::Integer:
                SetIntegerMember(object, entry.member, store.GetInt(entry.key, entry.defaultInt));
                break;
            case SettingKind::Real:
                object.*std::get<double S::*>(entry.member) = GetReal(store, entry.key, entry.defaultReal);
                break;
            case SettingKind::StringList:
                ReadStringList(store, entry.key, object.*std::get<CStringList S::*>(entry.member));
                break;
            case SettingKind::Unsigned:
                // Read as text because GetInt returns a signed 32-bit number, which cannot hold a
                // seed above 2147483647.
                object.*std::get<DWORD S::*>(entry.member) =
                    ReadUnsigned(store.GetString(entry.key, ""), static_cast<DWORD>(entry.defaultInt));
                break;
        }
    }
    return true;
}

bool SaveSettings(CSettingsStore& store, const CPictureSettings& object, int count,
                  const CSettingEntry* table) {
    for (int row = count - 1; row >= 0; --row) {
        const CSettingEntry& entry = table[row];
        // A row that does not matter is still written when the file has its key: with "Seed"
        // stored as 5 and the member now 0, skipping it would bring the 5 back at the next load.
        if (entry.writtenFor != nullptr && !entry.writtenFor(object) && !HoldsKey(store, entry.key))
            continue;
        bool written = false;
        switch (entry.kind) {
            case SettingKind::Text:
                written = store.WriteString(entry.key, object.*std::get<std::string S::*>(entry.member));
                break;
            case SettingKind::Integer:
                written = store.WriteInt(entry.key, ReadIntegerMember(object, entry.member));
                break;
            case SettingKind::Real:
                written = WriteReal(store, entry.key, object.*std::get<double S::*>(entry.member));
                break;
            case SettingKind::StringList:
                written = WriteStringList(store, entry.key, object.*std::get<CStringList S::*>(entry.member));
                break;
            case SettingKind::Unsigned:
                written =
                    store.WriteString(entry.key, std::to_string(object.*std::get<DWORD S::*>(entry.member)));
                break;
        }
        // Rows handled before the failing one, those further down the table, have already gone to
        // the store; nothing here takes them back.
        if (!written)
            return false;
    }
    return true;
}
