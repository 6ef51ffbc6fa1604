// Why a build of a picture's settings fails, told in words: the line a command-line build writes
// under "Too complex script!". The reasons are looked for in the order the build meets them: a zero
// angle denominator, the command limit, a scene without a file name, then the first fault of the
// expanded commands, traced back to the axiom or the production that holds it.
#pragma once

#include <string>

#include "document/picture_settings.h"

// The reason, or empty when the settings hold none (a build stopped from outside, say). `hasPathName`
// tells whether the document has a file name, beside which a scene would go.
std::string BuildFailureCause(const CPictureSettings& settings, bool hasPathName);
