// The build body: expands the grammar of a picture's settings and either draws the raster picture
// into the image or writes the VRML scene beside the document, hands it to the viewer and draws its
// picture into the image.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "document/picture_settings.h"
#include "engine/build_checkpoint.h"

struct Box3;
struct FileWriteError;
struct IImage;
class CBranchTarget;
class CLineTarget;

inline constexpr std::int32_t kBuildDone = 0;
inline constexpr std::int32_t kBuildFailed = -1;

// Opens a written scene file with the desktop's viewer; the build does not look at the result.
using ShellOpenFunction = std::function<bool(const std::string& path)>;

// Runs one build on the calling thread: kBuildDone, or kBuildFailed for an expansion over the limit,
// an invalid command string, a zero denominator, a stop asked through the task, or a scene build of a
// document without a path name. `image` is borrowed: the raster build draws into it, a scene build
// draws its branches into it as the scene's viewpoint sees them (BuildProjectedPicture's picture)
// when it is given. `pathName` is the document's path; the scene goes to it with the extension
// ".wrl". `shellOpen` is called with the scene's file name once the scene has been written, whatever
// the write gave; a caller that must know sets `sceneWritten`, which tells whether the file was written,
// and `sceneError`, which tells why not.
std::int32_t BuildPicture(const CPictureSettings& settings, IImage* image, const std::string& pathName,
                          CBuildCheckpoint& task, const ShellOpenFunction& shellOpen,
                          bool* sceneWritten = nullptr, FileWriteError* sceneError = nullptr);

// Whether the raster build draws every line of the picture in the lines' colour alone (no antialiasing),
// so that a picture filled with the background before the build holds those two colours only.
bool DrawsInTwoColours(const CPictureSettings& settings);

// The raster build's walk, with every line handed to `target` instead of an image of `size` pixels:
// the same expansion, fit, widths and failures (kBuildFailed) as a picture build, whatever "VRML" says.
std::int32_t BuildPictureLines(const CPictureSettings& settings, SIZE size, CLineTarget& target,
                               CBuildCheckpoint& task);

// Gives the target of a 3-D document's branches once its scene is measured; null fails the build.
using BranchTargetFor = std::function<CBranchTarget*(const Box3& box)>;

// The passes every build of a 3-D document makes, whatever "VRML" says: expand the grammar, measure
// the scene (the first progress phase), then walk its branches into the target that `targetFor` gives
// for the measured box (the second phase). kBuildDone, or kBuildFailed as a scene build fails (the
// document's path name aside); a stop during the walk leaves the branches handed over until then.
std::int32_t BuildBranches(const CPictureSettings& settings, CBuildCheckpoint& task,
                           const BranchTargetFor& targetFor);
