// SVG and PDF exports: the lines the drawing turtle walks (for a VRML document, its branches as the
// scene's viewpoint sees them), handed to a vector picture instead of an image, so neither pixels nor
// the image server are needed.
#include <optional>
#include <string_view>

#include "document/branch_projection.h"
#include "document/build_picture.h"
#include "document/export_writers.h"
#include "document/pdf_picture.h"
#include "document/svg_picture.h"

ExportResult WriteVectorExport(ExportFormat format, const CExportJob& job) {
    const CPictureSettings& s = job.settings;
    if (s.m_nImageWidth <= 0 || s.m_nImageHeight <= 0)
        return NoImageResult(PictureImageStep::kCreateImage, E_INVALIDARG);
    const SIZE size{s.m_nImageWidth, s.m_nImageHeight};
    const bool antialiased = s.m_bAntialias == 1;
    const auto build = [&](CLineTarget& picture) {
        return s.m_bVrml != 0 ? BuildProjectedLines(s, size, picture, job.progress)
                              : BuildPictureLines(s, size, picture, job.progress);
    };
    std::optional<std::string> bytes;
    std::string error;
    if (format == ExportFormat::kSvg) {
        CSvgPicture picture(size, s.m_crBackground, s.m_crLine, antialiased);
        if (build(picture) != kBuildDone)
            return BuildFailedResult();
        bytes = picture.Text();
    } else {
        CPdfPicture picture(size, s.m_crBackground, s.m_crLine, antialiased);
        if (build(picture) != kBuildDone)
            return BuildFailedResult();
        bytes = picture.Finish(error);
    }
    if (!bytes)
        return NotWrittenResult("can't make " + job.path + ": " + error);
    const std::string_view parts[] = {*bytes};
    return WriteExportFile(job, parts);
}
