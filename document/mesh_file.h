// A 3-D document's branches written as a mesh file: glTF 2.0 (binary or text), OBJ with its material
// file, or binary STL. The one call that the command-line renderer and the program's Export make.
#pragma once

#include <optional>
#include <string>

#include "document/picture_settings.h"
#include "engine/build_checkpoint.h"

enum class MeshFormat { Glb, Gltf, Obj, Stl };

// The mesh format a file name's extension names: ".glb", ".gltf", ".obj" or ".stl", letter case
// ignored; nothing for any other name.
std::optional<MeshFormat> MeshFormatOfPath(const std::string& path);

enum class MeshExport {
    Written,
    BuildFailed,  // the build failed as a scene build fails ("Too complex script!"); nothing written
    WriteFailed,  // `error` says why; any earlier file stays as it was
};

// Builds the branches of `settings` as the scene build does (the branch turtle walks the grammar
// whatever "VRML" says), with the same two progress phases on `task`, and writes their mesh to `path`
// in `format`, replacing the file in one step. An OBJ's material file (MaterialFileName) is replaced
// first, in the same way.
MeshExport WriteMeshFile(const CPictureSettings& settings, const std::string& path, MeshFormat format,
                         CBuildCheckpoint& task, std::string& error);
