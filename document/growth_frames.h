// A growth animation's frames: the picture growing in turtle order, as it grows on the screen. Either
// `frames` frames, each the picture after an equal share of the drawing commands (the last one the
// finished picture), or one frame per generation, from the first to the document's steps (each the
// finished picture of its generation, the last one the document's own). The frames come one by one
// from one image, drawn by the same build as the still picture, so nothing holds them all at once.
#pragma once

#include <cstdint>

#include "document/picture_settings.h"
#include "engine/build_checkpoint.h"

struct IImage;

// How a growth animation is made and timed.
struct CGrowthTiming {
    int frames = 60;       // frames of equal shares of the drawing commands
    double fps = 30.0;     // frames a second; the last frame is held for a second
    bool bySteps = false;  // one frame per generation instead
    bool loop = true;      // plays again and again; otherwise once
};

inline constexpr int kMaxGrowthFrames = 1000;
inline constexpr double kMinGrowthFps = 0.1;    // ten seconds a frame
inline constexpr double kMaxGrowthFps = 100.0;  // a GIF frame lasts a hundredth of a second or more

// Receives the frames in order.
class CFrameSink {
  public:
    // Frame `index` (from 0) is the picture in `image` as it is now; false stops the build.
    virtual bool Frame(IImage* image, int index) = 0;

  protected:
    ~CFrameSink() = default;
};

// The number of frames of the animation of these settings: the frames asked for, or by steps one a
// generation (one for a document of 0 steps).
int GrowthFrameCount(const CPictureSettings& settings, const CGrowthTiming& timing);

// When frame `index` of `count` ends, in units of 1/unitsPerSecond from the start: the frames before
// the last take 1/fps each, rounded so that the rounding errors never add up, and the last one a
// second more than the frame before it ended.
std::int64_t FrameEnd(const CGrowthTiming& timing, int index, int count, int unitsPerSecond);

// Fills `image` (24-bit, the picture's size) with the background and draws the picture into it as
// BuildPicture does, handing `sink` every frame as it is reached; `progress` sees the build's phases
// and counts (by steps, those of every generation). kBuildDone, or kBuildFailed when a build fails
// or the sink or the progress stops it.
std::int32_t BuildGrowthFrames(const CPictureSettings& settings, const CGrowthTiming& timing, IImage* image,
                               CBuildCheckpoint& progress, CFrameSink& sink);
