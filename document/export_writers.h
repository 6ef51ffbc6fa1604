// The writers of the export formats' table (export_formats.cpp).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "document/export_formats.h"

// BMP and PNG: the image the build draws.
ExportResult WriteRasterExport(ExportFormat format, const CExportJob& job);
// SVG and PDF: the lines the build walks, as vectors.
ExportResult WriteVectorExport(ExportFormat format, const CExportJob& job);
// GIF and WebP: the picture growing.
ExportResult WriteAnimationExport(ExportFormat format, const CExportJob& job);
// glTF, OBJ and STL: a VRML document's branches.
ExportResult WriteMeshExport(ExportFormat format, const CExportJob& job);

// Results shared by the writers.
ExportResult NoImageResult(PictureImageStep step, HRESULT code);
ExportResult NotWrittenResult(std::string error);
ExportResult BuildFailedResult();
// Replaces the file at job.path (or writes into it, when the job says so) with the bytes of `parts`,
// one after the other; the result says whether it was written. Nothing is written when the build was
// stopped: the result says the build failed.
ExportResult WriteExportFile(const CExportJob& job, std::span<const std::string_view> parts);
