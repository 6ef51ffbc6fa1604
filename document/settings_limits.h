// The limits an opened document's settings are brought into before they reach a build.
#pragma once

#include "document/picture_settings.h"

// The largest "steps" the property page accepts; a file asking for more opens with this many.
inline constexpr DWORD kMaxOpenedSteps = 100;

// Applies the limits to settings just read from a document file.
void ClampOpenedSettings(CPictureSettings& settings);
