// The limits an opened document's settings are brought into before they reach a build.
#pragma once

#include "document/picture_settings.h"

// The largest "steps" a document holds: the most the property page accepts, and what a file asking
// for more opens with.
inline constexpr DWORD kMaxSteps = 100;

// Applies the limits to settings just read from a document file.
void ClampOpenedSettings(CPictureSettings& settings);
