#include "document/growth_frames.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "document/build_picture.h"
#include "document/picture_image.h"

namespace {

// Passes the build's reports on and hands the sink a frame whenever the drawing pass has done the
// next equal share of its commands. The drawing pass is the second phase of a picture build: the
// first one measures.
class CShareCheckpoint final : public CBuildCheckpoint {
  public:
    CShareCheckpoint(CBuildCheckpoint& progress, CFrameSink& sink, IImage* image, int frames)
        : m_progress(progress), m_sink(sink), m_image(image), m_frames(frames) {}

    bool Checkpoint(std::int32_t count) override {
        if (count > 0 && m_phase == kMeasuringPhase)
            m_measured = count;
        if (count < 0 && ++m_phase == kDrawingPhase) {
            // The shares are of the commands the measuring pass counted: a phase's length is its
            // text's, which also holds the brackets that open groups and are not counted.
            m_commands = m_measured;
            if (!HandOverFramesAt(0))  // shares of no command, when there are fewer commands than frames
                return Stop();
        } else if (m_phase == kDrawingPhase && !HandOverFramesAt(count)) {
            return Stop();
        }
        return m_progress.Checkpoint(count) || Stop();
    }

    // The finished picture, the last frame. A build stopped on its way (a drawing pass broken off
    // still ends as done) has no last frame: the frames before it are not all there.
    bool LastFrame() { return !m_stopped && m_next == m_frames - 1 && m_sink.Frame(m_image, m_frames - 1); }

  private:
    static constexpr int kMeasuringPhase = 1;
    static constexpr int kDrawingPhase = 2;

    bool Stop() {
        m_stopped = true;
        return false;
    }

    // The commands drawn in the first `frame` + 1 frames.
    std::int64_t ShareEnd(int frame) const { return m_commands * (frame + 1) / m_frames; }

    bool HandOverFramesAt(std::int64_t count) {
        for (; m_next < m_frames - 1 && ShareEnd(m_next) == count; ++m_next) {
            if (!m_sink.Frame(m_image, m_next))
                return false;
        }
        return true;
    }

    CBuildCheckpoint& m_progress;
    CFrameSink& m_sink;
    IImage* m_image;
    int m_frames;
    int m_phase = 0;
    std::int64_t m_measured = 0;  // the last count of the measuring pass
    std::int64_t m_commands = 0;
    int m_next = 0;  // the next frame to hand over
    bool m_stopped = false;
};

bool DoesNotOpen(const std::string&) {
    return true;
}

std::int32_t BuildStill(const CPictureSettings& settings, IImage* image, CBuildCheckpoint& task) {
    FillPicture(image, settings.m_crBackground);
    CPictureSettings picture = settings;
    picture.m_bVrml = FALSE;
    return BuildPicture(picture, image, std::string(), task, DoesNotOpen);
}

}  // namespace

int GrowthFrameCount(const CPictureSettings& settings, const CGrowthTiming& timing) {
    if (timing.bySteps)
        return static_cast<int>(std::max<DWORD>(settings.m_nSteps, 1));
    return std::clamp(timing.frames, 1, kMaxGrowthFrames);
}

std::int64_t FrameEnd(const CGrowthTiming& timing, int index, int count, int unitsPerSecond) {
    const double fps = std::clamp(timing.fps, kMinGrowthFps, kMaxGrowthFps);
    const int shown = std::min(index + 1, count - 1);  // frames of 1/fps up to this one
    const auto end = static_cast<std::int64_t>(std::llround(shown * unitsPerSecond / fps));
    return index + 1 < count ? end : end + unitsPerSecond;
}

std::int32_t BuildGrowthFrames(const CPictureSettings& settings, const CGrowthTiming& timing, IImage* image,
                               CBuildCheckpoint& progress, CFrameSink& sink) {
    const int count = GrowthFrameCount(settings, timing);
    if (timing.bySteps) {
        // Generation 1 to the document's steps; the axiom itself for a document of 0 steps.
        const DWORD first = std::min<DWORD>(settings.m_nSteps, 1);
        for (DWORD steps = first; steps <= settings.m_nSteps; ++steps) {
            CPictureSettings generation = settings;
            generation.m_nSteps = steps;
            if (BuildStill(generation, image, progress) != kBuildDone ||
                !sink.Frame(image, static_cast<int>(steps - first)))
                return kBuildFailed;
        }
        return kBuildDone;
    }
    CShareCheckpoint shares(progress, sink, image, count);
    if (BuildStill(settings, image, shares) != kBuildDone || !shares.LastFrame())
        return kBuildFailed;
    return kBuildDone;
}
