// tendril-render: a document file in, a picture or a scene out, through the program's own build.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "document/branch_projection.h"
#include "document/build_failure.h"
#include "document/build_picture.h"
#include "document/document_load.h"
#include "document/mesh_file.h"
#include "document/new_document_values.h"
#include "document/production_problem.h"
#include "document/settings_by_key.h"
#include "document/settings_ini_save.h"
#include "document/settings_limits.h"
#include "document/svg_picture.h"
#include "document/vrml_scene.h"
#include "platform/com_scope.h"
#include "support/shell_open.h"
#include "tools/tendril-render/render_fit.h"
#include "tools/tendril-render/render_image.h"
#include "tools/tendril-render/render_options.h"
#include "tools/tendril-render/render_output.h"
#include "tools/tendril-render/render_progress.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitBuildFailed = 1;
constexpr int kExitBadInput = 2;

int Fail(const std::string& reason) {
    std::fprintf(stderr, "tendril-render: %s\n", reason.c_str());
    return kExitBadInput;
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

// The picture's lines as vectors: no image is made, so neither pixels nor the image server are needed.
int RenderSvg(const CPictureSettings& settings, const std::string& path, OutputWrite write,
              const RenderOptions& options) {
    if (settings.m_nImageWidth <= 0 || settings.m_nImageHeight <= 0) {
        return Fail("can't make a picture of " + std::to_string(settings.m_nImageWidth) + " x " +
                    std::to_string(settings.m_nImageHeight) +
                    " pixels (\"Image Width\" and \"Image Height\" must be positive)");
    }
    const SIZE size{settings.m_nImageWidth, settings.m_nImageHeight};
    CSvgPicture picture(size, settings.m_crBackground, settings.m_crLine, settings.m_bAntialias == 1);
    std::int32_t result = kBuildFailed;
    bool overTime = false;
    {
        CRenderProgress progress(stderr, isatty(STDERR_FILENO) == 1, DeadlineOf(options));
        result = settings.m_bVrml != 0 ? BuildProjectedLines(settings, size, picture, progress)
                                       : BuildPictureLines(settings, size, picture, progress);
        overTime = progress.OverTime();
    }
    if (result != kBuildDone || overTime)
        return BuildFailed(settings, true, options, overTime);
    std::string error;
    if (!WriteSvgFile(picture.Text(), path, write, error))
        return Fail(error);
    return kExitDone;
}

// The branches of a 3-D document as a mesh: no image is made, so the image server is not needed.
int RenderMesh(const CPictureSettings& settings, const std::string& path, MeshFormat format,
               const RenderOptions& options) {
    std::string error;
    MeshExport result = MeshExport::BuildFailed;
    bool overTime = false;
    {
        CRenderProgress progress(stderr, isatty(STDERR_FILENO) == 1, DeadlineOf(options));
        result = WriteMeshFile(settings, path, format, progress, error);
        overTime = progress.OverTime();
    }
    if (result == MeshExport::BuildFailed || overTime)
        return BuildFailed(settings, true, options, overTime);  // a mesh needs no file name of the document
    return result == MeshExport::Written ? kExitDone : Fail(error);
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
    PictureFormat format = options.outputPath ? FormatOfOutput(*options.outputPath) : PictureFormat::None;
    std::optional<MeshFormat> mesh =
        options.outputPath ? MeshFormatOfPath(*options.outputPath) : std::nullopt;
    if (options.formatName) {
        mesh.reset();
        format = FormatNamed(*options.formatName);
        if (format == PictureFormat::None || format == PictureFormat::Scene)
            return Fail("--format takes bmp, png or svg, not \"" + *options.formatName + "\"");
    }
    // A picture of a 3-D document: its branches as the scene's viewpoint sees them.
    const bool projected =
        scene && !mesh &&
        (format == PictureFormat::Bmp || format == PictureFormat::Png || format == PictureFormat::Svg);
    if (scene && options.inPlace && !projected)
        return Fail("--in-place writes pictures; \"VRML\" is set, so the build writes a scene");
    if (mesh && !scene)
        return Fail("a mesh is made of a 3-D document's branches, and \"VRML\" is not set (--set VRML=1)");
    if (scene && options.outputPath && format != PictureFormat::Scene && !mesh && !projected) {
        return Fail(
            "\"VRML\" is set: OUTPUT must end in .wrl, .bmp, .png, .svg, .glb, .gltf, .obj or .stl, not " +
            *options.outputPath);
    }
    if (!scene && options.outputPath && (format == PictureFormat::None || format == PictureFormat::Scene)) {
        return Fail("OUTPUT must end in .bmp, .png or .svg, not " + *options.outputPath);
    }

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
        return Fail("name an OUTPUT .bmp, .png or .svg (try --help)");
    if (mesh)
        return RenderMesh(settings, *options.outputPath, *mesh, options);
    if (scene && !projected && options.outputPath)
        documentPath = *options.outputPath;
    const OutputWrite write = options.inPlace ? OutputWrite::InPlace : OutputWrite::Replace;
    if (format == PictureFormat::Svg)
        return RenderSvg(settings, *options.outputPath, write, options);

    // The image is released before the component runtime is left.
    const CComScope com;
    CInterfacePtr<IImage> image;
    if (!scene || projected) {
        std::string error;
        image = CreatePictureImage(settings.m_nImageWidth, settings.m_nImageHeight, settings.m_crBackground,
                                   error);
        if (!image)
            return Fail(error);
    }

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
        result = projected ? BuildProjectedPicture(settings, image, progress)
                           : BuildPicture(settings, image, documentPath, progress, shellOpen, &sceneWritten,
                                          &sceneError);
        overTime = progress.OverTime();
    }
    // A drawing stopped at the deadline ends as done, with a part of the picture: nothing is written.
    if (result != kBuildDone || overTime)
        return BuildFailed(settings, projected || !documentPath.empty(), options, overTime);
    if (scene && !projected)
        return sceneWritten ? kExitDone : Fail(CantWriteText(SceneFileName(documentPath), sceneError));

    std::string error;
    // Drawn into a picture filled with the background, a plain build leaves two colours.
    std::optional<SKnownColours> known;
    if (DrawsInTwoColours(settings))
        known = SKnownColours{settings.m_crBackground, settings.m_crLine};
    if (!WritePictureFile(image, *options.outputPath, format, write, error, known))
        return Fail(error);
    return kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
    Started();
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
