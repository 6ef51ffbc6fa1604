// How a vector picture drawn by a real renderer is held against the raster picture of the same
// document: the cases of lines to draw, and the comparison they must pass.
#pragma once

#include <string>
#include <vector>

#include "tests/document/render/png_pixels.h"

struct VectorCase {
    const char* what;
    std::string document;  // the whole document file
    double width;
    bool antialiased;
};

// Squares, snowflakes, dragons and thinning plants, antialiased and plain (closed and open), of
// several widths, on 200 x 150 pixels.
std::vector<VectorCase> VectorCases();

// Plain lines are hard-edged in both pictures and must give the very same pixels. Antialiased ones
// are drawn with coverage in the raster and by area in the renderer, fully opaque in the line colour,
// and must agree in places, ink for the width and colour (see the .cpp).
void ExpectVectorMatchesRaster(const Pixels& raster, const Pixels& vector, const VectorCase& c);
