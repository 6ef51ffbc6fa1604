// BMP and PNG exports: the picture drawn into an image by the same build as the program's (for a VRML
// document, its scene as the viewpoint sees it), written as the image's own packed bitmap.
#include <optional>
#include <string_view>
#include <vector>

#include "document/branch_projection.h"
#include "document/build_picture.h"
#include "document/export_writers.h"
#include "document/image_file_bmp.h"
#include "document/image_file_png.h"
#include "imageserver/interfaces/i_image.h"

namespace {

bool DoesNotOpen(const std::string&) {
    return true;
}

ExportResult WritePacked(ExportFormat format, const CExportJob& job, IImage* image) {
    // Drawn into a picture filled with the background, a plain build leaves two colours.
    std::optional<SKnownColours> known;
    if (DrawsInTwoColours(job.settings))
        known = SKnownColours{job.settings.m_crBackground, job.settings.m_crLine};
    PIMGINFO packed = nullptr;
    if (FAILED(image->GetPackedDib(&packed)) || packed == nullptr)
        return NotWrittenResult("the image holds no picture to write");
    const std::string cantEncode = "can't encode the picture for " + job.path;
    if (format == ExportFormat::kBmp) {
        // The image's own block follows the file header, without a copy of its rows.
        const std::optional<BmpFileParts> parts = BmpFilePartsOf(packed);
        if (!parts)
            return NotWrittenResult(cantEncode);
        const std::string_view pieces[] = {std::string_view(parts->header.data(), parts->header.size()),
                                           parts->block};
        return WriteExportFile(job, pieces);
    }
    // The compressed strips go to the file as they were made, without being joined first.
    const std::optional<CBytePieces> pieces = EncodePngPieces(packed, known);
    if (!pieces)
        return NotWrittenResult(cantEncode);
    const std::vector<std::string_view> views = pieces->Views();
    return WriteExportFile(job, views);
}

}  // namespace

ExportResult WriteRasterExport(ExportFormat format, const CExportJob& job) {
    const CPictureSettings& s = job.settings;
    CInterfacePtr<IImage> image;
    HRESULT code = S_OK;
    const PictureImageStep made = MakePictureImage(job.imageFactory, SIZE{s.m_nImageWidth, s.m_nImageHeight},
                                                   s.m_crBackground, image, &code);
    // An image of no pixels can be made but not written as a picture file.
    if (made != PictureImageStep::kDone || s.m_nImageWidth <= 0 || s.m_nImageHeight <= 0)
        return NoImageResult(made == PictureImageStep::kDone ? PictureImageStep::kCreateImage : made, code);
    // A VRML document's picture: its branches as the scene's viewpoint sees them.
    const std::int32_t built = s.m_bVrml != 0
                                   ? BuildProjectedPicture(s, image, job.progress)
                                   : BuildPicture(s, image, std::string(), job.progress, DoesNotOpen);
    if (built != kBuildDone)
        return BuildFailedResult();
    return WritePacked(format, job, image);
}
