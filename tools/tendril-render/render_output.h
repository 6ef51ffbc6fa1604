// Writing the finished picture to a .bmp, .png or .svg file.
#pragma once

#include <optional>
#include <string>

#include "document/image_file_png.h"
#include "imageserver/interfaces/i_image.h"
#include "platform/file_write_error.h"

enum class PictureFormat { None, Bmp, Png, Svg, Scene };

// The format the output's extension asks for (letter case ignored).
PictureFormat FormatOfOutput(const std::string& path);

// The format a name such as "png" stands for (letter case ignored), as if it were a file's extension.
PictureFormat FormatNamed(const std::string& name);

// How the output reaches its file: a new file renamed over the name in one step, or, for a caller that
// made the file and holds it (a file manager's thumbnail service), written into that file itself.
enum class OutputWrite { Replace, InPlace };

// Writes the image's packed bitmap in `format`; false with the reason. `known`: the two colours the
// picture is known to hold, which a PNG then does not count first.
bool WritePictureFile(IImage* image, const std::string& path, PictureFormat format, OutputWrite write,
                      std::string& error, const std::optional<SKnownColours>& known = std::nullopt);

// Writes the text of an SVG picture; false with the reason.
bool WriteSvgFile(const std::string& text, const std::string& path, OutputWrite write, std::string& error);

// "can't write PATH: WHY".
std::string CantWriteText(const std::string& path, const FileWriteError& why);
