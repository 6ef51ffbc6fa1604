// tendril-render: a document file in, a picture or a scene out, through the program's own build.
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "document/build_failure.h"
#include "document/build_picture.h"
#include "document/document_load.h"
#include "document/export_formats.h"
#include "document/new_document_values.h"
#include "document/production_problem.h"
#include "document/settings_by_key.h"
#include "document/settings_ini_save.h"
#include "document/settings_limits.h"
#include "document/vrml_scene.h"
#include "platform/file_write_error.h"
#include "platform/sanitizer_options.h"
#include "support/shell_open.h"
#include "tools/tendril-render/render_fit.h"
#include "tools/tendril-render/render_image.h"
#include "tools/tendril-render/render_options.h"
#include "tools/tendril-render/render_progress.h"

namespace {

// RenderUsage describes these three values to the user, so a change here needs the same change
// there.
constexpr int kExitDone = 0;
constexpr int kExitBuildFailed = 1;
constexpr int kExitBadInput = 2;

// Hands back the exit status, so a caller can report and leave in one statement.
int Fail(const std::string& reason) {
    std::fprintf(stderr, "tendril-render: %s\n", reason.c_str());
    return kExitBadInput;
}

// A render lives a few milliseconds and frees its blocks as it goes (the expanded commands before
// the picture is encoded, the encoder's tables): kept in the process instead of handed back to the
// system, their pages serve the next blocks without being faulted in and cleared again.
void KeepFreedMemory() {
    constexpr int kLargestFromHeap = 32 << 20;  // the allocator's most; larger blocks are mapped
    mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
    mallopt(M_TRIM_THRESHOLD, 2 * kLargestFromHeap);
}

// When the run began, for --time-limit.
const std::chrono::steady_clock::time_point& Started() {
    static const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    return started;
}

std::optional<CRenderProgress::Deadline> DeadlineOf(const RenderOptions& options) {
    if (!options.timeLimit)
        return std::nullopt;
    return Started() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(*options.timeLimit));
}

// The program's message, then why the build failed: the time limit, when the build ran into it, else
// what the settings tell.
int BuildFailed(const CPictureSettings& settings, bool hasPathName, const RenderOptions& options,
                bool overTime) {
    std::fputs("Too complex script!\n", stderr);
    char limit[96];
    std::snprintf(limit, sizeof limit, "the build ran past --time-limit %g seconds",
                  options.timeLimit.value_or(0));
    const std::string cause = overTime ? std::string(limit) : BuildFailureCause(settings, hasPathName);
    if (!cause.empty())
        std::fprintf(stderr, "%s\n", cause.c_str());
    return kExitBuildFailed;
}

// Every format but the scene: through the export table, as the program's Export writes it.
int RenderExport(const CPictureSettings& settings, ExportFormat format, const std::string& path,
                 const RenderOptions& options) {
    const ImageFactory factory = CreateServerImage;
    ExportResult result;
    bool overTime = false;
    {
        CRenderProgress progress(stderr, isatty(STDERR_FILENO) == 1, DeadlineOf(options));
        result = ExportPicture(format, CExportJob{settings, path, options.growth, factory, progress,
                                                  options.inPlace, progress.OverTimeFlag()});
        overTime = progress.OverTime();
    }
    // A build stopped at the deadline writes nothing (a mesh aside, which is written as it is made).
    if (result.status == ExportStatus::kBuildFailed || overTime)
        return BuildFailed(settings, true, options, overTime);
    if (result.status == ExportStatus::kNoImage) {
        return Fail(PictureImageProblem(result.imageStep, result.imageCode, settings.m_nImageWidth,
                                        settings.m_nImageHeight,
                                        FindExportFormat(format)->kind == ExportKind::kVector));
    }
    return result.status == ExportStatus::kWritten ? kExitDone : Fail(result.error);
}

int Render(const RenderOptions& options) {
    CPictureSettings settings;
    if (options.newDocument) {
        SetNewDocumentValues(settings);
    } else {
        const DocumentLoadResult load = LoadDocumentFile(*options.documentPath, settings);
        if (load.failure != DocumentLoadFailure::kNone)
            return Fail("can't read " + *options.documentPath + ": " + load.reason);
    }
    for (const auto& [key, value] : options.settings) {
        const std::string refused = SetSettingByKey(settings, key, value);
        if (!refused.empty())
            return Fail(refused);
    }
    ClampOpenedSettings(settings);
    if (const std::string production = FindProductionProblem(settings); !production.empty())
        return Fail(production);
    if (options.fitSize)
        FitIntoSquare(settings.m_nImageWidth, settings.m_nImageHeight, *options.fitSize);

    // Arguments that cannot be used are refused before anything is written.
    const bool scene = settings.m_bVrml != 0;
    ExportFormat format = options.outputPath ? ExportFormatOfPath(*options.outputPath) : ExportFormat::kNone;
    if (options.formatName) {
        format = ExportFormatNamed(*options.formatName);
        const ExportFormatRow* named = FindExportFormat(format);
        if (named == nullptr || !ExportsFrom(*named, false)) {
            return Fail("--format takes " + ExportExtensionList(false, false) + ", not \"" +
                        *options.formatName + "\"");
        }
    }
    const ExportFormatRow* row = FindExportFormat(format);
    // A picture of a 3-D document: its branches as the scene's viewpoint sees them.
    const bool projected =
        scene && row != nullptr && (row->kind == ExportKind::kRaster || row->kind == ExportKind::kVector);
    if (scene && options.inPlace && !projected)
        return Fail("--in-place writes pictures; \"VRML\" is set, so the build writes a scene");
    if (!scene && row != nullptr && row->kind == ExportKind::kMesh)
        return Fail("a mesh is made of a 3-D document's branches, and \"VRML\" is not set (--set VRML=1)");
    if (options.outputPath && (row == nullptr || !ExportsFrom(*row, scene))) {
        return Fail(std::string(scene ? "\"VRML\" is set: " : "") + "OUTPUT must end in " +
                    ExportExtensionList(scene, true) + ", not " + *options.outputPath);
    }
    if (options.growthAsked && (row == nullptr || row->kind != ExportKind::kAnimation))
        return Fail(
            "--frames, --fps, --by-steps, --loop and --once are for a growth animation, .gif or .webp");

    std::string documentPath = options.documentPath.value_or("");
    if (options.savePath) {
        FileWriteError why;
        if (!SaveDocumentFile(*options.savePath, settings, &why))
            return Fail(CantWriteText(*options.savePath, why));
        documentPath = *options.savePath;  // as after the program's Save As
    }
    if (!options.outputPath && options.savePath)
        return kExitDone;  // only the document was asked for
    if (!scene && !options.outputPath)
        return Fail("name an OUTPUT " + ExportExtensionList(false, true) + " (try --help)");
    if (row != nullptr && row->kind != ExportKind::kScene)
        return RenderExport(settings, format, *options.outputPath, options);

    // The scene goes where the build writes it: beside the document, or to OUTPUT.
    if (options.outputPath)
        documentPath = *options.outputPath;
    const bool open = options.open;
    const ShellOpenFunction shellOpen = [open](const std::string& path) {
        return open ? ShellOpen(path) != FALSE : true;
    };
    bool sceneWritten = false;
    FileWriteError sceneError;
    std::int32_t result = kBuildFailed;
    bool overTime = false;
    {
        CRenderProgress progress(stderr, isatty(STDERR_FILENO) == 1, DeadlineOf(options));
        result =
            BuildPicture(settings, nullptr, documentPath, progress, shellOpen, &sceneWritten, &sceneError);
        overTime = progress.OverTime();
    }
    if (result != kBuildDone || overTime)
        return BuildFailed(settings, !documentPath.empty(), options, overTime);
    return sceneWritten ? kExitDone : Fail(CantWriteText(SceneFileName(documentPath), sceneError));
}

}  // namespace

int main(int argc, char** argv) {
    Started();
    KeepFreedMemory();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    const std::optional<RenderOptions> options = ParseRenderArguments(arguments, error);
    if (!options)
        return Fail(error);
    if (options->help) {
        std::fputs(RenderUsage(), stdout);
        return kExitDone;
    }
    return Render(*options);
}
