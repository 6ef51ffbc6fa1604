// A 24- or 32-bit packed bitmap as the bytes of a PNG file (8-bit RGB, rows top to bottom).
#pragma once

#include <optional>
#include <string>

#include "platform/bitmap.h"

// Nothing for other depths, compressed rows or when the encoder fails.
std::optional<std::string> EncodePngFile(const BITMAPINFO* packed);
