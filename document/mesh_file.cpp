/*
 * Builds a document's branches into a mesh in memory, has the encoder of the chosen format turn it
 * into byte pieces, and replaces the target file with them. Each step runs only when the one
 * before it succeeded, so a failed build or encoding leaves the target untouched. The writing
 * helpers fill the caller's error text and return the result together; a failed build returns
 * without setting that text. OBJ takes a longer way, since its material file goes out before its
 * geometry is encoded.
 */
#include "document/mesh_file.h"

#include <strings.h>

#include "document/branch_mesh.h"
#include "document/build_picture.h"
#include "document/mesh_gltf.h"
#include "document/mesh_obj.h"
#include "document/mesh_stl.h"
#include "document/scene_viewpoint.h"
#include "platform/atomic_file.h"
#include "support/paths.h"

namespace {

constexpr mode_t kNewMeshMode = 0666;
// A mesh is made again from its document by the same command, as a rendered picture is: it replaces
// the old file in one step, but is not flushed to the disk first, which would cost more than the
// whole build of it.
constexpr FileFlush kMeshFlush = FileFlush::None;

// Compares only the tail of the path: for "a.GLB" and ".glb", 5 > 4 and the comparison starts at
// offset 1. The strict length test keeps the subtraction from wrapping and refuses a path that is
// nothing but the extension.
bool HasExtension(const std::string& path, const char* extension) {
    const std::size_t length = std::char_traits<char>::length(extension);
    return path.size() > length && strcasecmp(path.c_str() + path.size() - length, extension) == 0;
}

MeshExport CantWrite(const std::string& path, const FileWriteError& why, std::string& error) {
    error = "can't write " + path + ": " + DescribeFileWriteError(why);
    return MeshExport::WriteFailed;
}

MeshExport TooLarge(const std::string& path, std::size_t tubes, std::string& error) {
    error = "can't write " + path + ": the mesh of " + std::to_string(tubes) +
            " branches is larger than the format or the memory can hold";
    return MeshExport::WriteFailed;
}

MeshExport WritePieces(const std::string& path, const std::optional<CBytePieces>& pieces, std::size_t tubes,
                       std::string& error) {
    // An encoder returns nothing when a limit or the memory stops it; testing that first leaves
    // the existing file alone.
    if (!pieces)
        return TooLarge(path, tubes, error);
    FileWriteError why;
    if (!ReplaceFileAtomically(path, pieces->Views(), kNewMeshMode, kMeshFlush, &why))
        return CantWrite(path, why, error);
    return MeshExport::Written;
}

MeshExport WriteObj(const CMeshScene& scene, const std::string& path, std::string& error) {
    const std::string material = MaterialFileName(path);
    // The format is passed apart from the path, so an OBJ can be asked for as "tree.mtl". Its
    // material file would have that name too, and the second write would replace the first.
    if (material == path) {
        error = "can't write " + path + ": its material file would have the same name";
        return MeshExport::WriteFailed;
    }
    FileWriteError why;
    // Going first, a failure here returns before the OBJ that names this file is encoded or
    // written.
    if (!ReplaceFileAtomically(material, {EncodeMaterial(scene)}, kNewMeshMode, kMeshFlush, &why))
        return CantWrite(material, why, error);
    return WritePieces(path, EncodeObj(scene, PathFileName(material)), scene.mesh.Tubes().size(), error);
}

}  // namespace

std::optional<MeshFormat> MeshFormatOfPath(const std::string& path) {
    if (HasExtension(path, ".glb"))
        return MeshFormat::Glb;
    if (HasExtension(path, ".gltf"))
        return MeshFormat::Gltf;
    if (HasExtension(path, ".obj"))
        return MeshFormat::Obj;
    if (HasExtension(path, ".stl"))
        return MeshFormat::Stl;
    return std::nullopt;
}

MeshExport WriteMeshFile(const CPictureSettings& settings, const std::string& path, MeshFormat format,
                         CBuildCheckpoint& task, std::string& error) {
    CBranchMesh mesh;
    Vec3 viewpoint;
    // The callback receives the scene's box, derives the viewpoint from it and supplies the mesh
    // to fill. The viewpoint is set nowhere else, so it is read only after the build reports
    // kBuildDone.
    const std::int32_t built = BuildBranches(settings, task, [&](const Box3& box) {
        viewpoint = SceneViewpointOf(box);
        return &mesh;
    });
    if (built != kBuildDone)
        return MeshExport::BuildFailed;
    // The scene refers to the mesh instead of owning it, so the mesh must outlive every encoder
    // call below.
    const CMeshScene scene{mesh, viewpoint, settings.m_crLine};
    const std::size_t tubes = mesh.Tubes().size();
    switch (format) {
        case MeshFormat::Glb:
            return WritePieces(path, EncodeGltf(scene, GltfContainer::Binary), tubes, error);
        case MeshFormat::Gltf:
            return WritePieces(path, EncodeGltf(scene, GltfContainer::Text), tubes, error);
        case MeshFormat::Stl:
            return WritePieces(path, EncodeStl(scene), tubes, error);
        case MeshFormat::Obj:
            return WriteObj(scene, path, error);
    }
    // Reached only by a value outside the four enumerators, since every case returns.
    error = "can't write " + path + ": no such mesh format";
    return MeshExport::WriteFailed;
}
