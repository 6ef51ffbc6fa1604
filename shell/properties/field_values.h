// The value of each field of the shared table in a picture's settings: shown as the editors show it,
// and taken back from a text with every check an editor that applies each edit at once needs (rule
// characters the turtle's commands, brackets matched, numbers inside their range).
#pragma once

#include <QString>

#include "document/picture_settings.h"
#include "shell/properties/setting_fields.h"

// The field's value as its edit shows it ("(r,g,b)" for a colour).
QString FieldText(SettingField field, const CPictureSettings& settings);
// Reads text into the field's member of settings; on a refusal settings stay as they were. Rules are
// checked against the turtle the settings draw with (the branch turtle for a scene). Colours are not
// read from text: SetFieldColor sets them.
FieldRead TakeFieldText(SettingField field, const QString& text, CPictureSettings& settings);
void SetFieldColor(SettingField field, COLORREF colour, CPictureSettings& settings);
COLORREF FieldColor(SettingField field, const CPictureSettings& settings);
