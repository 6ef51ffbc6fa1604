// Reading a field's text against the shared table of fields: what is refused, why, and where.
#include <gtest/gtest.h>

#include "shell/properties/setting_fields.h"

namespace {

// One text and what reading it must yield. The position counts characters from 1; 0 means that no
// single character is to blame, either because the text was accepted or because the number as a
// whole is missing or out of range.
struct ReadCase {
    SettingField field;
    const char* text;
    bool ok;
    int position;
    const char* reason;
};

FieldRead Read(const ReadCase& c, bool spatial = false) {
    const QString text = QString::fromUtf8(c.text);
    // The field's kind selects the reader, and kinds other than rule and real are read as
    // integers. The value read is dropped, since these cases look only at the refusal. Rules are
    // read with the command check on.
    switch (FieldInfo(c.field).kind) {
        case FieldKind::kRule: {
            std::string value;
            return ReadRule(c.field, text, true, spatial, value);
        }
        case FieldKind::kReal: {
            double value = 0;
            return ReadReal(c.field, text, value);
        }
        default: {
            std::int64_t value = 0;
            return ReadInteger(c.field, text, value);
        }
    }
}

TEST(SettingFields, RefusalsNameTheReasonAndTheCharacter) {
    // Positions count characters and not bytes: the accented letter takes two bytes in UTF-8 but
    // is character 2. An unclosed bracket is reported where it opens, so "X[+F" gives 2 and not
    // the end of the text. For numbers, "1x2" is faulted at its x, while "101" is well formed but
    // out of range and so has position 0.
    const ReadCase cases[] = {
        {SettingField::kNewF, "F-F++F-F", true, 0, ""},
        {SettingField::kNewF, "F+A", false, 3, "Character 3, \"A\", is not a turtle command."},
        {SettingField::kAxiom, "F\xc3\xa9", false, 2, "Character 2, \"\xc3\xa9\", is not a turtle command."},
        {SettingField::kNewX, "X[+F", false, 2, "Character 2, \"[\", has no matching \"]\"."},
        {SettingField::kNewY, "F]", false, 2, "Character 2, \"]\", closes no \"[\"."},
        {SettingField::kSteps, " 12 ", true, 0, ""},
        {SettingField::kSteps, "101", false, 0, "Enter an integer from 0 to 100."},
        {SettingField::kSteps, "", false, 0, "Enter an integer from 0 to 100."},
        {SettingField::kSteps, "1x2", false, 2,
         "Character 2, \"x\", is not part of a number. Enter an integer from 0 to 100."},
        {SettingField::kAngleMul, "-5", true, 0, ""},
        {SettingField::kAngleMul, "5-", false, 2,
         "Character 2, \"-\", is not part of a number. Enter an integer from -1000 to 1000."},
        {SettingField::kAngleDev, "0", false, 0, "Enter an integer from 1 to 1000."},
        {SettingField::kLineWidth, "2.5", true, 0, ""},
        {SettingField::kLineWidth, "1e2", true, 0, ""},
        {SettingField::kLineWidth, "0", false, 0, "Enter a number from 0.01 to 1000.0."},
        {SettingField::kLineWidth, "1.2.", false, 4,
         "Character 4, \".\", is not part of a number. Enter a number from 0.01 to 1000.0."},
        {SettingField::kLineWidth, "inf", false, 1,
         "Character 1, \"i\", is not part of a number. Enter a number from 0.01 to 1000.0."},
    };
    for (const ReadCase& c : cases) {
        // Names the text in a failure message, as the loop's line alone wouldn't tell which case
        // failed.
        SCOPED_TRACE(c.text);
        const FieldRead read = Read(c);
        EXPECT_EQ(read.ok, c.ok);
        EXPECT_EQ(read.position, c.position);
        EXPECT_EQ(read.Reason().toStdString(), c.reason);
    }
}

TEST(SettingFields, RuleLengthAndBendsFollowTheField) {
    std::string value;
    // The limit is 255, so the position is that of the first character too many, 256.
    const FieldRead tooLong = ReadRule(SettingField::kNewB, QString(256, u'B'), true, false, value);
    EXPECT_FALSE(tooLong.ok);
    EXPECT_EQ(tooLong.position, 256);
    EXPECT_EQ(tooLong.rule, "Enter no more than 255 characters.");
    EXPECT_TRUE(ReadRule(SettingField::kNewX, QString(300, u'X'), true, false, value).ok);  // no limit
    // The sheet takes any character; the pane also wants commands, bends only for a scene.
    EXPECT_TRUE(ReadRule(SettingField::kNewF, "F>Q", false, false, value).ok);
    // The third argument asks for turtle commands only, the fourth allows bends. The same "F>F" is
    // refused or accepted by the fourth alone.
    EXPECT_FALSE(ReadRule(SettingField::kNewF, "F>F", true, false, value).ok);
    EXPECT_TRUE(ReadRule(SettingField::kNewF, "F>F", true, true, value).ok);
    EXPECT_EQ(value, "F>F");
    // Weighted alternatives of a production: each walked as it stands, faults placed in the whole text.
    EXPECT_TRUE(ReadRule(SettingField::kNewF, "F[+F]F | 2:F[-F]F | F", true, false, value).ok);
    // The bracket is the second character of its alternative's rule but the eighth of the whole
    // text, which is the number an editor needs to place the cursor.
    const FieldRead inside = ReadRule(SettingField::kNewF, "F | 2:F[-F", true, false, value);
    EXPECT_EQ(inside.position, 8);
    EXPECT_EQ(inside.Reason(), "Character 8, \"[\", has no matching \"]\".");
    // A weight of 0 is refused although it is a number, and the reason names the alternative,
    // counted from 1.
    const FieldRead weight = ReadRule(SettingField::kNewX, "F | 0:F", true, false, value);
    EXPECT_FALSE(weight.ok);
    EXPECT_EQ(weight.Reason().left(14), "Alternative 2,");
    EXPECT_FALSE(ReadRule(SettingField::kAxiom, "F | F", true, false, value).ok);  // the axiom has none
}

TEST(SettingFields, SpokenLabelsDropMnemonicColonAndLineBreak) {
    EXPECT_EQ(SpokenLabel("new&F:"), "newF");
    EXPECT_EQ(SpokenLabel("&Steps Number :"), "Steps Number");
    // A line break becomes a space, and a colon goes even when text follows it, not just at the
    // end.
    EXPECT_EQ(
        SpokenLabel(QString::fromUtf8("&\xd0\x9d\xd0\xb0\xd1\x87\n\xd1\x83\xd0\xb3\xd0\xbe\xd0\xbb: x")),
        QString::fromUtf8("\xd0\x9d\xd0\xb0\xd1\x87 \xd1\x83\xd0\xb3\xd0\xbe\xd0\xbb x"));
    // A doubled ampersand is Qt's way of writing a literal one, so one of the two has to remain.
    EXPECT_EQ(SpokenLabel("Fish && Chips"), "Fish & Chips");
}

}  // namespace
