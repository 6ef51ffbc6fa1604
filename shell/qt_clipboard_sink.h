// The clipboard sink of the desktop program: the copied picture goes on the desktop's clipboard as an
// image and as "image/bmp" (the 14-byte file header, then the packed bitmap).
#pragma once

#include <cstddef>

class QMimeData;

// The clipboard contents for a packed bitmap; null when the block is not one a .bmp file can hold.
QMimeData* PictureMimeData(const void* block, std::size_t bytes);

// Installs the sink that puts PictureMimeData on the clipboard.
void InstallQtClipboardSink();
