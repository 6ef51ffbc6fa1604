// A mesh scene as a Wavefront OBJ file and the material file beside it. The OBJ holds one object:
// every tube's eight corners, its six face normals and its twelve triangles, counter-clockwise seen
// from outside, each corner with its face's normal; the material file holds the branches' colour,
// as the scene's material has it (the same diffuse numbers, an ambient fifth of them, no highlights).
// One unit is one turtle step; the format has no camera.
#pragma once

#include <optional>
#include <string>

#include "document/byte_pieces.h"
#include "document/mesh_scene.h"

// The material file of an OBJ file: beside it, named after it with the extension ".mtl". The OBJ
// names it on a line of its own, where a blank would start the name of a second file and a line
// break a new statement: such characters of the name, and other control characters, become '_'.
std::string MaterialFileName(const std::string& objPath);

// The OBJ text, naming the material file `materialFileName` (its name alone, beside the OBJ); nothing
// when there is no memory for it.
std::optional<CBytePieces> EncodeObj(const CMeshScene& scene, const std::string& materialFileName);

// The material file's text.
std::string EncodeMaterial(const CMeshScene& scene);
