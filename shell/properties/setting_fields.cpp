/*
 * Holds one constant table with a row for each settings field and turns that row into labels,
 * spoken names, range messages and checks of typed text. ReadInteger and ReadReal first look for a
 * character that cannot belong to a number, then convert and check the range; ReadRule checks
 * length, alternatives and then turtle commands. A reader writes its output argument only on
 * success, and a refusal leaves it as it was. The readers do not check a field's kind, so the
 * caller has to pair each field with the right one.
 */
#include "shell/properties/setting_fields.h"

#include <QCoreApplication>
#include <cmath>
#include <optional>
#include <vector>

#include "document/production_problem.h"
#include "document/settings_limits.h"
#include "engine/production_alternatives.h"
#include "engine/rule_check.h"

namespace {

// Both limits are whole numbers that a double holds exactly, so converting them back to a 64-bit
// integer loses nothing. The signed range becomes -2147483648 to 2147483647.
constexpr double kAnyLong = 2147483648.0;  // 2^31
constexpr double kAnyDword = 4294967295.0;

// FieldInfo uses the enum value as the index, so the rows must stand in exactly the order of
// SettingField; a row out of place would give one field another's label and range. The last three
// numbers are minimum, maximum and maxChars, where maxChars has meaning for rules only.
constexpr SettingFieldInfo kFields[] = {
    {SettingField::kAxiom, FieldKind::kRule, "axiom", "CLSystemProp",
     QT_TRANSLATE_NOOP("CLSystemProp", "&axiom:"), nullptr, QT_TRANSLATE_NOOP("CLSystemProp", "axiom"), 0, 0,
     -1},
    {SettingField::kNewF, FieldKind::kRule, "newf", "CLSystemProp",
     QT_TRANSLATE_NOOP("CLSystemProp", "new&F:"), nullptr, QT_TRANSLATE_NOOP("CLSystemProp", "newF"), 0, 0,
     255},
    {SettingField::kNewX, FieldKind::kRule, "newx", "CLSystemProp",
     QT_TRANSLATE_NOOP("CLSystemProp", "new&X:"), nullptr, QT_TRANSLATE_NOOP("CLSystemProp", "newX"), 0, 0,
     -1},
    {SettingField::kNewY, FieldKind::kRule, "newy", "CLSystemProp",
     QT_TRANSLATE_NOOP("CLSystemProp", "new&Y:"), nullptr, QT_TRANSLATE_NOOP("CLSystemProp", "newY"), 0, 0,
     -1},
    {SettingField::kNewB, FieldKind::kRule, "newb", "CLSystemProp",
     QT_TRANSLATE_NOOP("CLSystemProp", "new&B:"), nullptr, QT_TRANSLATE_NOOP("CLSystemProp", "newB"), 0, 0,
     255},
    {SettingField::kAngleMul, FieldKind::kInteger, "angle Mul", "CLSystemProp",
     QT_TRANSLATE_NOOP("CLSystemProp", "S&tart Angle: pi *"), nullptr,
     QT_TRANSLATE_NOOP("CLSystemProp", "Start angle numerator"), -1000, 1000, 0},
    {SettingField::kAngleDev, FieldKind::kInteger, "angle Dev", "CLSystemProp",
     QT_TRANSLATE_NOOP("CLSystemProp", "/"), nullptr,
     QT_TRANSLATE_NOOP("CLSystemProp", "Start angle denominator"), 1, 1000, 0},
    {SettingField::kTurnMul, FieldKind::kInteger, "turn Mul", "CLSystemProp",
     QT_TRANSLATE_NOOP("CLSystemProp", "XY An&gle:  pi *"), nullptr,
     QT_TRANSLATE_NOOP("CLSystemProp", "XY angle numerator"), -1000, 1000, 0},
    {SettingField::kTurnDev, FieldKind::kInteger, "turn Dev", "CLSystemProp",
     QT_TRANSLATE_NOOP("CLSystemProp", "/"), nullptr,
     QT_TRANSLATE_NOOP("CLSystemProp", "XY angle denominator"), 1, 1000, 0},
    {SettingField::kSteps, FieldKind::kInteger, "steps", "CLSystemProp",
     QT_TRANSLATE_NOOP("CLSystemProp", "&Steps Number :"), nullptr,
     QT_TRANSLATE_NOOP("CLSystemProp", "Steps number"), 0, kMaxSteps, 0},
    // The XZ angle takes any 32-bit fraction; a build refuses a zero denominator.
    {SettingField::kBendMul, FieldKind::kInteger, "bend Mul", "CLSystemProp",
     QT_TRANSLATE_NOOP("CLSystemProp", "XZ A&ngle:  pi *"), nullptr,
     QT_TRANSLATE_NOOP("CLSystemProp", "XZ angle numerator"), -kAnyLong, kAnyLong - 1, 0},
    // Between the XZ numerator and denominator: a blank in English, a slash in Russian.
    {SettingField::kBendDev, FieldKind::kInteger, "bend Dev", "CLSystemProp", " ", "XZ denominator",
     QT_TRANSLATE_NOOP("CLSystemProp", "XZ angle denominator"), 0, kAnyDword, 0},
    {SettingField::kImageHeight, FieldKind::kInteger, "Image Height", "CViewProp",
     QT_TRANSLATE_NOOP("CViewProp", "X"), nullptr, QT_TRANSLATE_NOOP("CViewProp", "Image height"), 16, 1024,
     0},
    {SettingField::kImageWidth, FieldKind::kInteger, "Image Width", "CViewProp",
     QT_TRANSLATE_NOOP("CViewProp", "&Size :"), nullptr, QT_TRANSLATE_NOOP("CViewProp", "Image width"), 16,
     1024, 0},
    {SettingField::kLineColor, FieldKind::kColor, "Line Color", "CViewProp",
     QT_TRANSLATE_NOOP("CViewProp", "C&olor :"), nullptr,
     QT_TRANSLATE_NOOP("CViewProp", "Choose the line colour"), 0, 0, 0},
    {SettingField::kBackColor, FieldKind::kColor, "Backgr Color", "CViewProp",
     QT_TRANSLATE_NOOP("CViewProp", "&Color :"), nullptr,
     QT_TRANSLATE_NOOP("CViewProp", "Choose the background colour"), 0, 0, 0},
    {SettingField::kLineWidth, FieldKind::kReal, "Line Width", "CViewProp",
     QT_TRANSLATE_NOOP("CViewProp", "&Width :"), nullptr, QT_TRANSLATE_NOOP("CViewProp", "Line width"), 0.01,
     1000.0, 0},
    {SettingField::kBranches, FieldKind::kReal, "Branches", "CViewProp",
     QT_TRANSLATE_NOOP("CViewProp", "&branches"), nullptr, QT_TRANSLATE_NOOP("CViewProp", "Branches"), 1.0,
     16.0, 0},
    {SettingField::kSeed, FieldKind::kInteger, "Seed", "CVariationProp",
     QT_TRANSLATE_NOOP("CVariationProp", "&Seed:"), nullptr, QT_TRANSLATE_NOOP("CVariationProp", "Seed"), 0,
     kAnyDword, 0},
};

QString Translate(const char* context, const char* text, const char* comment = nullptr) {
    return QCoreApplication::translate(context, text, comment);
}

// The context must match the one in the QT_TRANSLATE_NOOP marks of the messages passed in, or the
// lookup finds no translation and returns the source text.
QString TranslateMessage(const char* text) {
    return QCoreApplication::translate("CDataExchange", text);
}

// A range end of a real field: always with its decimal point, so it reads as a real number.
QString RealText(double value) {
    // The 'g' format drops trailing zeros, so 1000.0 arrives as "1000" and gets its ".0" back,
    // while 0.01 is left alone. A text with an exponent also stays as it is.
    QString text = QString::number(value, 'g', 15);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

// The arguments run rule, then fault, the reverse of FieldRead's members; position 0 means that no
// single character is named.
FieldRead Refused(const QString& rule, const QString& fault = QString(), int position = 0) {
    return FieldRead{false, fault, rule, position};
}

// The character at index as a fault's text names it, with its position counted from 1.
QString AtCharacter(const char* fault, const QString& text, qsizetype index) {
    return TranslateMessage(fault).arg(index + 1).arg(text.at(index));
}

// The first character that cannot continue a number read from the left (blanks around it allowed, a
// sign first, then digits and, for real numbers, one decimal point and one exponent); -1: none.
qsizetype FirstNonNumber(const QString& text, bool real) {
    // Blanks at both ends are skipped, but the result is an index into the untrimmed text, so the
    // reported position counts them: in " 12a" the letter is at index 3.
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin).isSpace()) ++begin;
    while (end > begin && text.at(end - 1).isSpace()) --end;
    bool point = false, exponent = false, signAllowed = true;
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = text.at(i);
        // A sign is accepted only as the first character or directly after the exponent letter, so
        // "1e-5" passes and "1-5" fails at index 1.
        const bool sign = (c == u'-' || c == u'+') && signAllowed;
        signAllowed = false;
        if (sign || (c >= u'0' && c <= u'9'))
            continue;
        // A point is refused after an exponent or a second time, so "1.2.3" stops at index 3.
        if (real && c == u'.' && !point && !exponent) {
            point = true;
        } else if (real && (c == u'e' || c == u'E') && !exponent && i > begin) {
            exponent = true;
            signAllowed = true;
        } else {
            return i;
        }
    }
    // This only rules out stray characters: an empty text or a lone "-" also ends here and is
    // refused later by the conversion.
    return -1;
}

const char* const kNotANumber =
    QT_TRANSLATE_NOOP("CDataExchange", "Character %1, \"%2\", is not part of a number.");

}  // namespace

const SettingFieldInfo& FieldInfo(SettingField id) {
    return kFields[static_cast<int>(id)];
}

QString FieldLabel(SettingField id) {
    const SettingFieldInfo& info = FieldInfo(id);
    return Translate(info.context, info.label, info.labelComment);
}

// Drops a single '&' as the mnemonic marker, turns "&&" into one '&' and a line break into a
// blank. Removing the colons can leave stray blanks, so simplified() runs last: "C&olor :" becomes
// "Color".
QString SpokenLabel(const QString& label) {
    QString spoken;
    for (qsizetype i = 0; i < label.size(); ++i) {
        const QChar c = label.at(i);
        if (c == u'&' && i + 1 < label.size() && label.at(i + 1) != u'&')
            continue;
        if (c == u'&')
            ++i;
        spoken += c == u'\n' ? QChar(u' ') : c;
    }
    return spoken.remove(u':').simplified();
}

// Falls back on the spoken label when the row has no name.
QString FieldName(SettingField id) {
    const SettingFieldInfo& info = FieldInfo(id);
    return info.name ? Translate(info.context, info.name) : SpokenLabel(FieldLabel(id));
}

QString GroupTitle(FieldGroup group) {
    return Translate("CViewProp", group == FieldGroup::kImage ? QT_TRANSLATE_NOOP("CViewProp", "Image")
                                                              : QT_TRANSLATE_NOOP("CViewProp", "Line"));
}

QString RangeRule(SettingField id) {
    const SettingFieldInfo& info = FieldInfo(id);
    if (info.kind == FieldKind::kReal)
        return TranslateMessage(QT_TRANSLATE_NOOP("CDataExchange", "Enter a number from %1 to %2."))
            .arg(RealText(info.minimum), RealText(info.maximum));
    return TranslateMessage(QT_TRANSLATE_NOOP("CDataExchange", "Enter an integer from %1 to %2."))
        .arg(static_cast<qlonglong>(info.minimum))
        .arg(static_cast<qlonglong>(info.maximum));
}

// Joins only the parts that are present, so neither an empty fault nor an empty rule leaves a
// stray blank.
QString FieldRead::Reason() const {
    return fault.isEmpty() ? rule : rule.isEmpty() ? fault : fault + u' ' + rule;
}

// Checks length first, then the alternatives, then the turtle commands, and returns the first
// refusal. The axiom is not split into alternatives and is checked as a single text.
FieldRead ReadRule(SettingField id, const QString& text, bool commands, bool spatial, std::string& value) {
    const int maxChars = FieldInfo(id).maxChars;
    // With a limit of 255, a text of 256 characters is refused with position 256, the first
    // character beyond the limit.
    if (maxChars >= 0 && text.size() > maxChars)
        return Refused(
            TranslateMessage(QT_TRANSLATE_NOOP("CDataExchange", "Enter no more than %1 characters."))
                .arg(maxChars),
            TranslateMessage(QT_TRANSLATE_NOOP("CDataExchange", "Character %1 is one too many."))
                .arg(maxChars + 1),
            maxChars + 1);
    const std::string bytes = text.toStdString();
    // Starts with the whole text as the only alternative, which is what the axiom keeps.
    std::vector<CAlternative> alternatives{{bytes, kWeightUnit}};
    if (id != SettingField::kAxiom) {
        if (const std::optional<CProductionProblem> problem = ParseAlternatives(bytes, alternatives)) {
            // The build's own words, as the sentence of the sheet's message or the pane's reason.
            QString what = QString::fromStdString(AlternativeProblemText(*problem));
            // Indexing the first character needs a non-empty string, hence the test before it is
            // capitalised.
            if (!what.isEmpty())
                what[0] = what[0].toUpper();
            return Refused(what, QString(), static_cast<int>(problem->column));
        }
    }
    if (commands) {
        static const char* const kNotACommand =
            QT_TRANSLATE_NOOP("CDataExchange", "Character %1, \"%2\", is not a turtle command.");
        // A character of more than one byte is no command of any turtle.
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text.at(i).unicode() >= 128)
                return Refused(QString(), AtCharacter(kNotACommand, text, i), static_cast<int>(i + 1));
        // Each alternative is walked as it stands, a fault placed in the whole text.
        for (const CAlternative& alternative : alternatives)
            if (const RuleFault fault = FindRuleFault(alternative.text, spatial)) {
                // An alternative's text must point into bytes for the subtraction below to give
                // its offset: one starting at byte 2 with its fault at index 1 gives index 3,
                // reported as character 4.
                const char* what =
                    fault.kind == RuleFaultKind::kNotACommand ? kNotACommand
                    : fault.kind == RuleFaultKind::kUnclosedGroup
                        ? QT_TRANSLATE_NOOP("CDataExchange", "Character %1, \"%2\", has no matching \"]\".")
                        : QT_TRANSLATE_NOOP("CDataExchange", "Character %1, \"%2\", closes no \"[\".");
                // Bytes and characters count alike here: the text is plain ASCII by now.
                const qsizetype index =
                    (alternative.text.data() - bytes.data()) + static_cast<qsizetype>(fault.index);
                return Refused(QString(), AtCharacter(what, text, index), static_cast<int>(index + 1));
            }
    }
    // The caller gets the whole text with its alternatives, not the separate parts.
    value = bytes;
    return {};
}

QString AlternativesHint() {
    return Translate("CVariationProp",
                     QT_TRANSLATE_NOOP("CVariationProp",
                                       "Alternatives: newF = F[+F]F | 2:F[-F]F | F, one picked by weight "
                                       "(1 if none) for each F."));
}

FieldRead ReadInteger(SettingField id, const QString& text, std::int64_t& value) {
    const SettingFieldInfo& info = FieldInfo(id);
    if (const qsizetype bad = FirstNonNumber(text, false); bad >= 0)
        return Refused(RangeRule(id), AtCharacter(kNotANumber, text, bad), static_cast<int>(bad + 1));
    bool ok = false;
    // Read as 64 bits so that the largest unsigned 32-bit value fits; a number too large even for
    // that clears ok and is refused by the range rule.
    const qlonglong read = text.trimmed().toLongLong(&ok);
    if (!ok || read < static_cast<qlonglong>(info.minimum) || read > static_cast<qlonglong>(info.maximum))
        return Refused(RangeRule(id));
    value = read;
    return {};
}

FieldRead ReadReal(SettingField id, const QString& text, double& value) {
    const SettingFieldInfo& info = FieldInfo(id);
    if (const qsizetype bad = FirstNonNumber(text, true); bad >= 0)
        return Refused(RangeRule(id), AtCharacter(kNotANumber, text, bad), static_cast<int>(bad + 1));
    bool ok = false;
    const double read = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(read) || read < info.minimum || read > info.maximum)
        return Refused(RangeRule(id));
    value = read;
    return {};
}
