// The Properties command's sheet: every setting of a picture on three pages, "L- system", "V i e w" and
// "Variation".
#pragma once

#include "document/picture_settings.h"

class QWidget;

// Shows the modal sheet filled from values; true when the user left it with OK, values then holding
// what the sheet hands back (the caller compares them with what it had).
bool EditPictureProperties(QWidget* parent, CPictureSettings& values);
