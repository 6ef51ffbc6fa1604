/*
 * Finds the writer for an export and carries its outcome back. One table ties each format to its
 * extension, kind and writer; a path or a name is looked up there, and ExportPicture runs the
 * writer of the row with a job that can tell whether the build was stopped. WriteExportFile,
 * shared by the writers, looks at that flag before it touches the disk, and the small result
 * helpers give each kind of failure its status.
 */
#include "document/export_formats.h"

#include <strings.h>

#include <vector>

#include "document/export_writers.h"
#include "platform/atomic_file.h"
#include "platform/com_scope.h"
#include "platform/file_write_error.h"

namespace {

// The order of the rows shows in messages: ExportExtensionList names the formats in this order,
// apart from the scene, which it puts first.
constexpr ExportFormatRow kFormats[] = {
    {ExportFormat::kBmp, "bmp", ExportKind::kRaster, WriteRasterExport},
    {ExportFormat::kPng, "png", ExportKind::kRaster, WriteRasterExport},
    {ExportFormat::kSvg, "svg", ExportKind::kVector, WriteVectorExport},
    {ExportFormat::kPdf, "pdf", ExportKind::kVector, WriteVectorExport},
    {ExportFormat::kGif, "gif", ExportKind::kAnimation, WriteAnimationExport},
    {ExportFormat::kWebP, "webp", ExportKind::kAnimation, WriteAnimationExport},
    {ExportFormat::kScene, "wrl", ExportKind::kScene, nullptr},
    {ExportFormat::kGlb, "glb", ExportKind::kMesh, WriteMeshExport},
    {ExportFormat::kGltf, "gltf", ExportKind::kMesh, WriteMeshExport},
    {ExportFormat::kObj, "obj", ExportKind::kMesh, WriteMeshExport},
    {ExportFormat::kStl, "stl", ExportKind::kMesh, WriteMeshExport},
};

// Tells whether the build was asked to stop: a drawing stopped part way still ends as done, with a
// part of the picture, which must not be written.
class CStopNoting final : public CBuildCheckpoint {
  public:
    explicit CStopNoting(CBuildCheckpoint& progress) : m_progress(progress) {}
    bool Checkpoint(std::int32_t count) override {
        const bool goOn = m_progress.Checkpoint(count);
        // Once set, the flag stays set, even if a later checkpoint says to go on.
        stopped = stopped || !goOn;
        return goOn;
    }
    bool stopped = false;

  private:
    CBuildCheckpoint& m_progress;
};

// A rendered file is made again by running the same export, so it is replaced atomically but not
// flushed to the disk first: the flush would cost more than the whole render.
constexpr mode_t kNewFileMode = 0666;

}  // namespace

std::span<const ExportFormatRow> ExportFormats() {
    return kFormats;
}

const ExportFormatRow* FindExportFormat(ExportFormat format) {
    for (const ExportFormatRow& row : kFormats) {
        if (row.format == format)
            return &row;
    }
    return nullptr;
}

ExportFormat ExportFormatOfPath(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    // The last dot must belong to the file name and not be the path's first character.
    // "out/pic.PNG" gives "PNG" and so kPng; "a.b/c" has a slash after its dot and ".png" starts
    // with it, so both give kNone.
    if (dot == std::string::npos || dot == 0 || path.find('/', dot) != std::string::npos)
        return ExportFormat::kNone;
    return ExportFormatNamed(path.substr(dot + 1));
}

// An empty name, as from a path that ends in a dot, matches no row and gives kNone.
ExportFormat ExportFormatNamed(const std::string& name) {
    for (const ExportFormatRow& row : kFormats) {
        if (strcasecmp(name.c_str(), row.extension) == 0)
            return row.format;
    }
    return ExportFormat::kNone;
}

bool ExportsFrom(const ExportFormatRow& row, bool scene) {
    switch (row.kind) {
        case ExportKind::kRaster:
        case ExportKind::kVector:
            return true;
        case ExportKind::kAnimation:
            return !scene;
        case ExportKind::kScene:
        case ExportKind::kMesh:
            return scene;
    }
    // The switch covers each kind, so only a value outside the enumeration gets here.
    return false;
}

std::string ExportExtensionList(bool scene, bool dots) {
    std::vector<std::string> names;
    // Two passes over the table bring the scene's row to the front and keep the table's order for
    // the rest. For a VRML document without dots the list reads "wrl, bmp, png, svg, pdf, glb,
    // gltf, obj or stl".
    for (const bool sceneKind : {true, false}) {
        for (const ExportFormatRow& row : kFormats) {
            if (ExportsFrom(row, scene) && (row.kind == ExportKind::kScene) == sceneKind)
                names.push_back((dots ? "." : "") + std::string(row.extension));
        }
    }
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            list += i + 1 == names.size() ? " or " : ", ";
        list += names[i];
    }
    return list;
}

ExportResult ExportPicture(ExportFormat format, const CExportJob& job) {
    const ExportFormatRow* row = FindExportFormat(format);
    // kNone has no row and the scene's row has no writer; both come back as not written, with no
    // file touched.
    if (row == nullptr || row->write == nullptr)
        return NotWrittenResult("no writer for the format of " + job.path);
    // The images a writer makes are released before the runtime is left.
    const CComScope com;
    // A caller that tells its stops itself spares every command a second call through the wrapper.
    if (job.stopped != nullptr)
        return row->write(format, job);
    // Must outlive the write below: the job holds a reference to it as the progress and a pointer
    // to its flag.
    CStopNoting noting(job.progress);
    const CExportJob watched{job.settings, job.path,    job.growth,     job.imageFactory,
                             noting,       job.inPlace, &noting.stopped};
    return row->write(format, watched);
}

ExportResult NoImageResult(PictureImageStep step, HRESULT code) {
    ExportResult result;
    result.status = ExportStatus::kNoImage;
    // The step and the code carry the reason here; the error text stays empty.
    result.imageStep = step;
    result.imageCode = code;
    return result;
}

ExportResult NotWrittenResult(std::string error) {
    ExportResult result;
    result.status = ExportStatus::kNotWritten;
    result.error = std::move(error);
    return result;
}

ExportResult BuildFailedResult() {
    ExportResult result;
    result.status = ExportStatus::kBuildFailed;
    return result;
}

ExportResult WriteExportFile(const CExportJob& job, std::span<const std::string_view> parts) {
    // A null pointer means that no one keeps track of stops, and the write goes ahead.
    if (job.stopped != nullptr && *job.stopped)
        return BuildFailedResult();
    FileWriteError why;
    const bool written = job.inPlace
                             ? WriteFileInPlace(job.path, parts, kNewFileMode, &why)
                             : ReplaceFileAtomically(job.path, parts, kNewFileMode, FileFlush::None, &why);
    return written ? ExportResult{} : NotWrittenResult(CantWriteText(job.path, why));
}

std::string CantWriteText(const std::string& path, const FileWriteError& why) {
    return "can't write " + path + ": " + DescribeFileWriteError(why);
}
