// Writing the finished picture to a .bmp, .png or .svg file.
#pragma once

#include <string>

#include "imageserver/interfaces/i_image.h"

enum class PictureFormat { None, Bmp, Png, Svg, Scene };

// The format the output's extension asks for (letter case ignored).
PictureFormat FormatOfOutput(const std::string& path);

// The format a name such as "png" stands for (letter case ignored), as if it were a file's extension.
PictureFormat FormatNamed(const std::string& name);

// Writes the image's packed bitmap in `format`, replacing the file in one step; false with the reason.
bool WritePictureFile(IImage* image, const std::string& path, PictureFormat format, std::string& error);

// Writes the text of an SVG picture, replacing the file in one step; false with the reason.
bool WriteSvgFile(const std::string& text, const std::string& path, std::string& error);
