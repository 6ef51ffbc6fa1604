/*
 * Maps a field identifier to the member of the settings that holds it, so editors can work with
 * fields without knowing members. Five lookups, one per member type, return a pointer to the
 * member or null when the field is of another type. The public functions try them in turn and let
 * the pointer found decide how the value is formatted, read or stored. No field appears in two
 * lookups, so the order in which they are tried does not change which member is found.
 */
#include "shell/properties/field_values.h"

#include <string>

#include "shell/properties/color_field.h"

namespace {

// Const or not as the settings are.
template <class Settings>
auto RuleOf(SettingField field, Settings& s) -> decltype(&s.m_strAxiom) {
    // The return type follows &s.m_strAxiom: const settings give a pointer to const, others a
    // writable one. This lets the showing and the taking side share one lookup.
    switch (field) {
        case SettingField::kAxiom:
            return &s.m_strAxiom;
        case SettingField::kNewF:
            return &s.m_strNewF;
        case SettingField::kNewX:
            return &s.m_strNewX;
        case SettingField::kNewY:
            return &s.m_strNewY;
        case SettingField::kNewB:
            return &s.m_strNewB;
        default:
            return nullptr;
    }
}

// All members listed must have the type of m_nAngleMul, since it sets the return type. A field
// without a case in any lookup is shown as an empty text.
template <class Settings>
auto SignedOf(SettingField field, Settings& s) -> decltype(&s.m_nAngleMul) {
    switch (field) {
        case SettingField::kAngleMul:
            return &s.m_nAngleMul;
        case SettingField::kTurnMul:
            return &s.m_nTurnMul;
        case SettingField::kBendMul:
            return &s.m_nBendMul;
        case SettingField::kImageHeight:
            return &s.m_nImageHeight;
        case SettingField::kImageWidth:
            return &s.m_nImageWidth;
        default:
            return nullptr;
    }
}

// Kept apart from SignedOf because a DWORD member cannot be returned through a LONG pointer.
template <class Settings>
auto UnsignedOf(SettingField field, Settings& s) -> decltype(&s.m_nAngleDev) {
    switch (field) {
        case SettingField::kAngleDev:
            return &s.m_nAngleDev;
        case SettingField::kTurnDev:
            return &s.m_nTurnDev;
        case SettingField::kBendDev:
            return &s.m_nBendDev;
        case SettingField::kSteps:
            return &s.m_nSteps;
        case SettingField::kSeed:
            return &s.m_nSeed;
        default:
            return nullptr;
    }
}

template <class Settings>
auto RealOf(SettingField field, Settings& s) -> decltype(&s.m_dLineWidth) {
    return field == SettingField::kLineWidth  ? &s.m_dLineWidth
           : field == SettingField::kBranches ? &s.m_dBranches
                                              : nullptr;
}

template <class Settings>
auto ColorOf(SettingField field, Settings& s) -> decltype(&s.m_crLine) {
    return field == SettingField::kLineColor   ? &s.m_crLine
           : field == SettingField::kBackColor ? &s.m_crBackground
                                               : nullptr;
}

}  // namespace

QString FieldText(SettingField field, const CPictureSettings& settings) {
    const CPictureSettings& s = settings;
    if (const std::string* rule = RuleOf(field, s))
        return QString::fromStdString(*rule);
    if (const LONG* value = SignedOf(field, s))
        return QString::number(*value);
    if (const DWORD* value = UnsignedOf(field, s))
        return QString::number(*value);
    // The same format as CDataExchange::Real, so a page and this function show a number alike.
    if (const double* value = RealOf(field, s))
        return QString::number(*value, 'g', 15);
    if (const COLORREF* colour = ColorOf(field, s))
        return ColorText(*colour);
    return QString();
}

FieldRead TakeFieldText(SettingField field, const QString& text, CPictureSettings& settings) {
    // The rule is checked against the m_bVrml the settings hold now, so when both change, set the
    // flag before taking the rules.
    if (std::string* rule = RuleOf(field, settings))
        return ReadRule(field, text, true, settings.m_bVrml != FALSE, *rule);
    if (double* real = RealOf(field, settings))
        return ReadReal(field, text, *real);
    // Wide enough for both member types: 4294967295 fits a DWORD but not a LONG. Nothing is stored
    // until the text has been accepted.
    std::int64_t whole = 0;
    FieldRead read = ReadInteger(field, text, whole);
    if (!read.ok)
        return read;
    if (LONG* value = SignedOf(field, settings))
        *value = static_cast<LONG>(whole);
    else if (DWORD* value = UnsignedOf(field, settings))
        *value = static_cast<DWORD>(whole);
    return read;
}

// A field that is not a colour is ignored.
void SetFieldColor(SettingField field, COLORREF colour, CPictureSettings& settings) {
    if (COLORREF* member = ColorOf(field, settings))
        *member = colour;
}

COLORREF FieldColor(SettingField field, const CPictureSettings& settings) {
    const COLORREF* member = ColorOf(field, settings);
    // The 0 for a field that is not a colour is also the value of black, so the result alone does
    // not tell the two apart.
    return member ? *member : 0;
}
