// Why the picture's image, created through the component runtime as the program creates it, could
// not be made.
#pragma once

#include <string>

#include "document/picture_image.h"

// The one-line reason for a picture of width x height that failed at `step` with `code`: for a
// missing image server, the registrations found that could not be used and the command that
// registers the server that came with this program; for a picture of no pixels (or, unless `vector`,
// over the image's limit), the settings to change.
std::string PictureImageProblem(PictureImageStep step, HRESULT code, LONG width, LONG height, bool vector);
