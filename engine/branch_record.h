// One branch of a VRML scene: an instance of the scene's branch prototype between two points.
#pragma once

#include <string>

#include "engine/geometry3.h"
#include "platform/types.h"

// Appends "_vetka_ {spine [x1 y1 z1, x2 y2 z2]scale [w w]}" and a newline. Numbers are written as an
// output stream writes a double by default (six significant digits, like %g), whatever the locale.
// The colour belongs to the scene's material, not to the record.
void WriteBranch(std::string& out, const Vec3& start, const Vec3& end, double width, COLORREF colour);

// Appends one number as WriteBranch writes it.
void AppendSceneNumber(std::string& out, double value);
