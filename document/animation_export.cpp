// GIF and WebP exports: the picture growing, drawn frame by frame into one image by the same build
// as the still picture.
#include <optional>
#include <string_view>
#include <vector>

#include "document/build_picture.h"
#include "document/colour_census.h"
#include "document/export_writers.h"
#include "document/gif_animation.h"
#include "document/webp_animation.h"
#include "imageserver/interfaces/i_image.h"
#include "platform/bitmap_geometry.h"

namespace {

// A GIF holds at most 256 colours; one entry is kept for the pixels a frame leaves unchanged.
constexpr std::size_t kGifColours = 256;

FrameRows RowsOf(IImage* image) {
    FrameRows rows;
    SIZE size{};
    BYTE* bits = nullptr;
    if (FAILED(image->GetSize(&size)) || FAILED(image->GetBits(&bits)))
        return rows;
    rows.bits = bits;
    rows.width = size.cx;
    rows.height = size.cy;
    rows.stride = static_cast<std::size_t>(DibStride(size.cx, 24));
    return rows;
}

// Counts the colours of every frame: all of the first, then those of the pixels each frame changes.
class CCensusFrames final : public CFrameSink {
  public:
    bool Frame(IImage* image, int index) override {
        const FrameRows rows = RowsOf(image);
        const std::size_t bytes = rows.stride * static_cast<std::size_t>(rows.height);
        if (index == 0) {
            census.CountFrame(rows);
        } else {
            const FrameRows before{m_before.data(), rows.width, rows.height, rows.stride, 3};
            const RECT changed = ChangedRectangle(before, rows.bits);
            if (!IsEmpty(changed))
                census.CountChanges(before, rows.bits, changed);
        }
        m_before.assign(rows.bits, rows.bits + bytes);
        return true;
    }

    CColourCensus census;

  private:
    std::vector<BYTE> m_before;
};

template <class Animation>
class CEncodeFrames final : public CFrameSink {
  public:
    explicit CEncodeFrames(Animation& animation) : m_animation(animation) {}
    bool Frame(IImage* image, int index) override {
        refused = !m_animation.Frame(RowsOf(image), index);
        return !refused;
    }

    bool refused = false;  // the animation could not take a frame

  private:
    Animation& m_animation;
};

// Builds the frames into `animation` and writes its file; a stop the animation asked for is its own
// failure, not the build's.
template <class Animation>
ExportResult EncodeAndWrite(const CExportJob& job, IImage* image, Animation& animation) {
    CEncodeFrames<Animation> frames(animation);
    const std::int32_t built = BuildGrowthFrames(job.settings, job.growth, image, job.progress, frames);
    if (built != kBuildDone && !frames.refused)
        return BuildFailedResult();
    std::string error;
    const std::optional<std::string> bytes = animation.Finish(error);
    if (!bytes)
        return NotWrittenResult("can't make " + job.path + ": " + error);
    const std::string_view parts[] = {*bytes};
    return WriteExportFile(job, parts);
}

}  // namespace

ExportResult WriteAnimationExport(ExportFormat format, const CExportJob& job) {
    const CPictureSettings& s = job.settings;
    if (s.m_bVrml != 0)
        return NotWrittenResult("can't make " + job.path + ": a growth animation is a picture document's");
    const SIZE size{s.m_nImageWidth, s.m_nImageHeight};
    CInterfacePtr<IImage> image;
    HRESULT code = S_OK;
    // Each build of the frames fills the picture first.
    const PictureImageStep made = MakeUnfilledPictureImage(job.imageFactory, size, image, &code);
    if (made != PictureImageStep::kDone || size.cx <= 0 || size.cy <= 0)
        return NoImageResult(made == PictureImageStep::kDone ? PictureImageStep::kCreateImage : made, code);
    const int count = GrowthFrameCount(s, job.growth);
    if (format == ExportFormat::kWebP) {
        CWebPAnimation animation(size, s.m_crBackground, job.growth, count);
        return EncodeAndWrite(job, image, animation);
    }
    // A GIF's palette must be known before its first frame: a first build counts the colours.
    CCensusFrames census;
    if (BuildGrowthFrames(s, job.growth, image, job.progress, census) != kBuildDone)
        return BuildFailedResult();
    const bool exact = census.census.Distinct() <= kGifColours;
    CGifAnimation animation(size, census.census.Palette(exact ? kGifColours : kGifColours - 1), exact,
                            job.growth, count);
    return EncodeAndWrite(job, image, animation);
}
