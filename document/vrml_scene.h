// The text of a VRML 2.0 scene of branches and the file it is written to.
#pragma once

#include <string>

#include "platform/file_write_error.h"
#include "platform/types.h"

// Every number of the scene, here and in the branch records, is written by AppendSceneNumber.

// Appends the head: the branch prototype and a material whose diffuse colour is the line colour.
void WriteSceneHead(std::string& out, COLORREF lineColor);

// Appends the viewpoint at (x, y, z), looking along minus z.
void WriteSceneViewpoint(std::string& out, double x, double y, double z);

// The scene's file name: the document's path with its extension replaced by ".wrl".
std::string SceneFileName(const std::string& documentPath);

// Writes the scene, gzip-compressed or as plain text, to a temporary file beside fileName, flushed and
// then renamed over any earlier file. False, with the earlier file as it was and the reason in `error`
// when given, when the file could not be created or not be written whole.
bool WriteSceneFile(const std::string& fileName, const std::string& text, bool gzip,
                    FileWriteError* error = nullptr);
