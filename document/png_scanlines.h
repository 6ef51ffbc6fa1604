// The scanlines of a PNG image before compression: each row from the top down, led by its filter
// type byte.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "document/colour_index_table.h"
#include "document/picture_rows.h"

struct SScanlines {
    std::unique_ptr<BYTE[]> bytes;
    std::size_t size = 0;
};

// Rows first .. first + count - 1 as 8-bit red, green, blue, unfiltered, one after the other into out,
// width * 3 + 1 bytes each: the rows of a drawn picture repeat runs that the compressor finds as they
// are, which the differences of the other filters hide.
void WriteRedGreenBlueScanlines(const SPictureRows& picture, int first, int count, BYTE* out);

// The smallest bit depth (1, 2, 4 or 8) that holds every index of the table.
int IndexBitDepth(const CColourIndexTable& colours);

// The pixels as indices of the table, which holds every colour of the picture, packed at that depth
// with the leftmost pixel in the high bits; each row but the first filtered by its difference from the
// row above (filter "up"), which leaves zeros where line art repeats.
SScanlines IndexScanlines(const SPictureRows& picture, CColourIndexTable& colours, int bitDepth);

// Every colour of a picture that has at most 256, indexed in the order the rows from the top first use
// them (each row's last pixel before the others), and the picture's IndexScanlines at IndexBitDepth.
struct SIndexedPicture {
    CColourIndexTable colours;
    int bitDepth = 8;
    SScanlines scanlines;
};

// Nothing when the picture has more than 256 colours. The indices are written as the colours are
// counted, at 8 bits; a picture that needs fewer bits is indexed again once its colours are known.
std::optional<SIndexedPicture> IndexedPicture(const SPictureRows& picture);

// The same scanlines at 1 bit a pixel for a picture of two colours: index 1 where a pixel is `second`
// (0xRRGGBB; above 0xFFFFFF it is no pixel's colour), 0 everywhere else. `secondSeen` tells whether any
// pixel has index 1.
SScanlines TwoColourScanlines(const SPictureRows& picture, std::uint32_t second, bool& secondSeen);
