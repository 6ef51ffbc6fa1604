// What a new document looks like: the Koch snowflake of two steps, black on white, 400 x 300 pixels.
#pragma once

#include "document/picture_settings.h"

// Sets all 22 settings to the values of a new document.
void SetNewDocumentValues(CPictureSettings& settings);

// The values of a new document as one object.
CPictureSettings NewDocumentValues();
