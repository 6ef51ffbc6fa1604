// The picture's image, created through the component runtime as the program creates it.
#pragma once

#include <string>

#include "imageserver/interfaces/i_image.h"
#include "platform/interface_ptr.h"

// A 24-bit image of width x height pixels filled with `background`; empty with the one-line reason in
// `error` (for a missing image server, naming the command that registers it).
CInterfacePtr<IImage> CreatePictureImage(LONG width, LONG height, COLORREF background, std::string& error);

// The command that registers the image server built beside this program.
std::string RegisterServerCommand();
