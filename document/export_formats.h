// The formats a document is exported in, one row each, named by the file's extension: the one table
// behind tendril-render's OUTPUT and --format and the program's Export.
#pragma once

#include <span>
#include <string>

#include "document/growth_frames.h"
#include "document/picture_image.h"
#include "document/picture_settings.h"
#include "engine/build_checkpoint.h"

struct FileWriteError;

enum class ExportFormat { kNone, kBmp, kPng, kSvg, kPdf, kGif, kWebP, kScene, kGlb, kGltf, kObj, kStl };

// What a format is made of. A picture document exports pictures, vectors and animations; a VRML
// document pictures and vectors of its scene as the scene's viewpoint sees it, the scene itself and
// meshes of its branches.
enum class ExportKind {
    kRaster,     // the image's pixels
    kVector,     // the drawing turtle's lines
    kAnimation,  // the picture growing, frame by frame
    kScene,      // a VRML document's scene, written by its own build
    kMesh,       // a VRML document's branches as a triangle mesh
};

// One export: the settings (a copy the caller keeps unchanged meanwhile), where it goes, how an
// animation is timed, how images are made and who sees the build's progress; the file is replaced in
// one step, or written into itself (`inPlace`) for a caller that made it and holds it open.
struct CExportJob {
    const CPictureSettings& settings;
    const std::string& path;
    const CGrowthTiming& growth;
    const ImageFactory& imageFactory;
    CBuildCheckpoint& progress;
    bool inPlace = false;
    // Whether the progress asked the build to stop: the caller's, true once its progress returned
    // false, or else ExportPicture's own.
    const bool* stopped = nullptr;
};

enum class ExportStatus {
    kWritten,
    kBuildFailed,  // an invalid script, an expansion over the limit, or a stop: nothing written
    kNoImage,      // no image of the picture's size could be made (imageStep and imageCode say why)
    kNotWritten,   // the file could not be made or written (error says why); an old file is kept
};

struct ExportResult {
    ExportStatus status = ExportStatus::kWritten;
    PictureImageStep imageStep = PictureImageStep::kDone;
    HRESULT imageCode = S_OK;
    std::string error;
};

using ExportWriter = ExportResult (*)(ExportFormat format, const CExportJob& job);

struct ExportFormatRow {
    ExportFormat format;
    const char* extension;  // lower case, without the dot; also the format's name
    ExportKind kind;
    ExportWriter write;  // null for the scene, which the document's own build writes
};

// Whether a document with "VRML" set (`scene`) or not exports in the format of `row`.
bool ExportsFrom(const ExportFormatRow& row, bool scene);

std::span<const ExportFormatRow> ExportFormats();
// The row of a format; null for kNone.
const ExportFormatRow* FindExportFormat(ExportFormat format);
// The format a file's extension names (letter case ignored); kNone for any other.
ExportFormat ExportFormatOfPath(const std::string& path);
// The format a name such as "png" stands for (letter case ignored), as if it were an extension.
ExportFormat ExportFormatNamed(const std::string& name);
// The extensions of the formats a picture document (scene false) or a VRML one exports in, as a
// reason lists them, the scene's first: ".bmp, .png, ... or .webp" (with dots) or "bmp, png, ... or
// webp".
std::string ExportExtensionList(bool scene, bool dots);

// Writes the file of a format that has a writer, replacing an old one only when the whole new file
// is made; a build that the progress stopped (a time limit, a break) writes nothing and fails.
ExportResult ExportPicture(ExportFormat format, const CExportJob& job);

// "can't write PATH: WHY".
std::string CantWriteText(const std::string& path, const FileWriteError& why);
