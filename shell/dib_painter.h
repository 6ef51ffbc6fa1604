// Paints a part of a device-independent bitmap straight from its own rows: the rows are wrapped by a
// QImage without a copy, and bottom-up rows are drawn through a vertical flip. 1-, 4- and 8-bit
// pictures go through their colour tables (4-bit rows are widened to 8 bits for the painted part only).
#pragma once

#include <QRect>

#include "platform/bitmap.h"

class QImage;
class QPainter;

// Paints the source rectangle src (picture pixels, y down from the top line) onto dest, one to one
// when both have the same size, stretched otherwise. False when the bitmap's format is not one the
// view shows (nothing is painted then).
bool DrawDib(QPainter& painter, const QRect& dest, const BITMAPINFO* info, const BYTE* bits,
             const QRect& src);

// Whether CopyDibLines copies the bitmap: 24 bits without compression, either row order.
bool CopiesAsRgb32(const BITMAPINFO* info);

// Lines first .. first + count - 1 of the picture (y down from the top line) into the same lines of
// `copy`, a Format_RGB32 image of the picture's size, which is then painted without a transform or a
// conversion. False, with nothing copied, for a bitmap CopiesAsRgb32 refuses, a copy of another size or
// format, or lines outside the picture.
bool CopyDibLines(QImage& copy, const BITMAPINFO* info, const BYTE* bits, int first, int count);
