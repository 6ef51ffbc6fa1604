// glTF, OBJ and STL exports: a VRML document's branches as the mesh file's own writer makes them.
#include "document/export_writers.h"
#include "document/mesh_file.h"

ExportResult WriteMeshExport(ExportFormat format, const CExportJob& job) {
    const MeshFormat mesh = format == ExportFormat::kGlb    ? MeshFormat::Glb
                            : format == ExportFormat::kGltf ? MeshFormat::Gltf
                            : format == ExportFormat::kObj  ? MeshFormat::Obj
                                                            : MeshFormat::Stl;
    std::string error;
    switch (WriteMeshFile(job.settings, job.path, mesh, job.progress, error)) {
        case MeshExport::Written:
            return ExportResult{};
        case MeshExport::BuildFailed:
            return BuildFailedResult();
        case MeshExport::WriteFailed:
            break;
    }
    return NotWrittenResult(error);
}
