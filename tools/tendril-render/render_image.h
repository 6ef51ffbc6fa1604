// The picture's image, created through the component runtime as the program creates it.
#pragma once

#include <string>

#include "imageserver/interfaces/i_image.h"
#include "platform/interface_ptr.h"

// A 24-bit image of width x height pixels filled with `background`; empty with the one-line reason in
// `error` (for a missing image server, naming the registrations found that could not be used and the
// command that registers the server that came with this program).
CInterfacePtr<IImage> CreatePictureImage(LONG width, LONG height, COLORREF background, std::string& error);
