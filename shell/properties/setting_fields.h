// The fields of a picture's settings as the Properties sheet and the rules pane both show them: one
// table of each field's label, the name it goes by in messages, and the values it accepts, and the
// reading of a field's text against it. Both editors take their labels and ranges from here, so they
// never disagree about what a field is called or what it takes.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

enum class SettingField {
    kAxiom,
    kNewF,
    kNewX,
    kNewY,
    kNewB,
    kAngleMul,
    kAngleDev,
    kTurnMul,
    kTurnDev,
    kSteps,
    kBendMul,
    kBendDev,
    kImageHeight,
    kImageWidth,
    kLineColor,
    kBackColor,
    kLineWidth,
    kBranches,
    kSeed,
};

enum class FieldKind { kRule, kInteger, kReal, kColor };

struct SettingFieldInfo {
    SettingField id;
    FieldKind kind;
    // The setting's key in the document file; also the object name of the field's control.
    const char* key;
    // The label's text, with its mnemonic, in the translation context of the sheet's page.
    const char* context;
    const char* label;
    const char* labelComment;
    // The name messages about a wrong value use (null: none).
    const char* name;
    // Numbers: the range, both ends included. Rules: the most characters (-1: any).
    double minimum;
    double maximum;
    int maxChars;
};

const SettingFieldInfo& FieldInfo(SettingField id);
// The label in the current language, with its mnemonic marker.
QString FieldLabel(SettingField id);
// The label as a screen reader says it: no mnemonic marker, no colon, one line.
QString SpokenLabel(const QString& label);
// The field's name in messages.
QString FieldName(SettingField id);

// The groups the View page's fields stand in: the image (size and background) and the lines.
enum class FieldGroup { kImage, kLine };
QString GroupTitle(FieldGroup group);

// What reading a field's text gave: ok, or what the field accepts (rule) and, where one character is
// at fault, what is wrong with it and its position, counted from 1 (0: the text as a whole is wrong).
struct FieldRead {
    bool ok = true;
    QString fault;
    QString rule;
    int position = 0;
    // The whole reason: the fault, then the rule.
    QString Reason() const;
};

// The range a number field accepts, as its message says it.
QString RangeRule(SettingField id);

// The one line that explains a production's alternatives, shown beside the seed.
QString AlternativesHint();

// A rule's text: at most its field's characters. A production's alternatives must read (each one's
// text is then what the checks below look at). With commands set, also every character a command
// of the turtle (spatial: the branch turtle's) and every bracket matched.
FieldRead ReadRule(SettingField id, const QString& text, bool commands, bool spatial, std::string& value);
// A whole number inside the field's range; blanks around it are allowed.
FieldRead ReadInteger(SettingField id, const QString& text, std::int64_t& value);
// A real number inside the field's range, with the decimal point.
FieldRead ReadReal(SettingField id, const QString& text, double& value);
