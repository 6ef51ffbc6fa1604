// A 24- or 32-bit packed bitmap as the bytes of a PNG file, rows top to bottom: a picture of at most
// 256 colours as indices into a palette of them (1, 2, 4 or 8 bits a pixel), any other as 8-bit RGB.
// Either way a reader gets the same colour at every pixel.
#pragma once

#include <optional>
#include <string>

#include "document/byte_pieces.h"
#include "platform/bitmap.h"

// The two colours every pixel of a picture is known to have, one or the other (the same twice for a
// picture of one colour): a picture drawn without antialiasing has its background and its lines' colour.
struct SKnownColours {
    COLORREF background;
    COLORREF line;
};

// Nothing for other depths, compressed rows or when the encoder fails.
std::optional<std::string> EncodePngFile(const BITMAPINFO* packed);

// The same file as the pieces it was made in, to be written without joining them. With `known`, the
// picture's colours are not counted first; the file is the same as without.
std::optional<CBytePieces> EncodePngPieces(const BITMAPINFO* packed,
                                           const std::optional<SKnownColours>& known = std::nullopt);
