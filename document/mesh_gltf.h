// A mesh scene as a glTF 2.0 asset. Its scene has the node of the viewpoint, a perspective camera
// looking along minus z with the lens of a VRML browser (kSceneFieldOfView vertically,
// kSceneNearDistance, a far plane well behind the whole mesh), and, when there are branches, the node of
// their mesh: one triangle list of the four corners of every tube face with its outward normal, 32-bit
// indices, and one material of the line colour, matte and not metallic, as the scene's material has no
// highlights. glTF colours are linear: the colour's sRGB bytes are converted, so the colour a viewer shows is
// the line colour. One glTF unit (a metre by the format's rule) is one turtle step.
#pragma once

#include <optional>

#include "document/byte_pieces.h"
#include "document/mesh_scene.h"

enum class GltfContainer {
    Binary,  // .glb: the JSON and the buffer in one binary container
    Text,    // .gltf: JSON, with the buffer embedded as a base64 data address
};

// The file's bytes; nothing when the asset outgrows what the container can hold (a binary file's
// length is a 32-bit count) or the memory.
std::optional<CBytePieces> EncodeGltf(const CMeshScene& scene, GltfContainer container);
