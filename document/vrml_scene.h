// The text of a VRML 2.0 scene of branches and the file it is written to.
#pragma once

#include <ostream>
#include <string>

#include "platform/types.h"

// Numbers in the scene are written as an output stream writes a double by default (like %g), in the
// classic locale whatever the user's locale is.
void ImbueSceneNumberFormat(std::ostream& out);

// The head: the branch prototype and a material whose diffuse colour is the line colour.
void WriteSceneHead(std::ostream& out, COLORREF lineColor);

// The viewpoint at (x, y, z), looking along minus z.
void WriteSceneViewpoint(std::ostream& out, double x, double y, double z);

// The scene's file name: the document's path with its extension replaced by ".wrl".
std::string SceneFileName(const std::string& documentPath);

// Writes the scene in one piece, gzip-compressed or as plain text replacing any earlier file.
// False when the file could not be created or not be written whole.
bool WriteSceneFile(const std::string& fileName, const std::string& text, bool gzip);
