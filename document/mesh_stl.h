// A mesh scene as a binary STL file, for printing: every tube's twelve triangles, each with its
// outward normal and its corners counter-clockwise seen from outside, so that each tube is a closed
// solid. The format has no colour, no camera and no unit: one unit is one turtle step (a slicer
// takes it as a millimetre).
#pragma once

#include <optional>

#include "document/byte_pieces.h"
#include "document/mesh_scene.h"

// The file's bytes; nothing when the triangles outnumber the format's 32-bit count, or when there
// is no memory for them.
std::optional<CBytePieces> EncodeStl(const CMeshScene& scene);
